// The shipped building, pumpkin and spawner templates instantiated headless with real Bullet:
// what the guns' rays, the bricks and the fragments will meet.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/destruction/Apartment.h"
#include "game/combat/destruction/Brick.h"
#include "game/combat/destruction/BrokenBuilding.h"
#include "game/combat/destruction/ObjectSpawning.h"
#include "game/combat/destruction/Pumpkin.h"
#include "tests/game/combat/destruction/ShippedScene.h"

using engine::Vector3;

namespace {

// Instantiates shipped templates through the ShippedTemplates fixture, whose Make, Step and
// FirstHit place a copy, run the simulation and cast a ray. The checks go from structure to
// motion: a building's two children and its brick lists, then the swap from the intact block to
// the bricks, then a pumpkin's fragments flying and landing, and last the entries a spawner lists.
// Buildings are kept apart, either by distance or by destroying one before the next is made. Each
// test ends by requiring that the fixture's list of errors is empty.
TEST_F(ShippedTemplates, BuildingsOfSeveralShapesLoadWithTheirBlockAndAHiddenBrokenTwin) {
    const auto ids = Templates("prefabs/buildings");
    // Without a minimum, an empty list would let the loop below pass with nothing checked.
    ASSERT_GE(ids.size(), 5u);
    std::set<std::string> families;
    float x = 0;
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        // The first four letters after the last slash stand for the shape:
        // prefabs/buildings/HouseRed gives Hous, so templates whose names begin alike count once.
        families.insert(id.substr(id.rfind('/') + 1, 4));
        engine::GameObject* b = Make(id, {x, 0, 0});
        ASSERT_TRUE(b);
        ASSERT_EQ(b->transform().childCount(), 2);
        engine::GameObject& block = b->transform().GetChild(0)->gameObject();
        engine::GameObject& broken = b->transform().GetChild(1)->gameObject();
        EXPECT_EQ(block.layer(), 23);
        EXPECT_TRUE(block.GetComponent<Apartment>());
        ASSERT_TRUE(block.GetComponent<engine::BoxCollider>());
        EXPECT_TRUE(block.GetComponent<engine::BoxCollider>()->isTrigger());
        EXPECT_FALSE(broken.activeSelf());
        auto* bb = broken.GetComponent<BrokenBuilding>();
        ASSERT_TRUE(bb);
        EXPECT_FALSE(bb->IsBreakAll);

        const auto bricks = AllBricks(*bb);
        EXPECT_GE(bricks.size(), 40u);
        EXPECT_LE(bricks.size(), 90u);
        EXPECT_EQ(static_cast<int>(bricks.size()), broken.transform().childCount())
            << "every brick in one list";
        // The size check alone would miss a brick listed twice while another is left out: with 50
        // children, 50 entries would then give only 49 names. Equal counts of names, entries and
        // children, with every brick a direct child, mean each child is listed once.
        std::set<std::string> names;
        for (Brick* brick : bricks) {
            ASSERT_TRUE(brick) << "a list entry does not resolve";
            EXPECT_EQ(&brick->transform().parent()->gameObject(), &broken)
                << "a brick's parent holds the lists";
            EXPECT_EQ(brick->gameObject().layer(), 19);
            auto* body = brick->gameObject().GetComponent<engine::Rigidbody>();
            ASSERT_TRUE(body);
            EXPECT_TRUE(body->isKinematic());
            names.insert(brick->gameObject().name);
        }
        EXPECT_EQ(names.size(), bricks.size()) << "bricks are found by name";
        EXPECT_TRUE(names.count(broken.transform().GetChild(0)->gameObject().name))
            << "a shot on the block breaks the section holding child 0's name";
        // Earlier buildings stay in the scene, so each one gets its own place along x.
        x += 20;
    }
    EXPECT_GE(families.size(), 5u) << "several shapes";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The ray meets the block (a trigger: queries hit triggers), then, once the building is swapped,
// a brick; kinematic bricks stay put while the broken building stands.
TEST_F(ShippedTemplates, TheGunsRaySeesTheBlockThenTheBricksWhichStayPutUntilBroken) {
    for (const std::string& id : Templates("prefabs/buildings")) {
        SCOPED_TRACE(id);
        engine::GameObject* b = Make(id, {0, 0, 0});
        ASSERT_TRUE(b);
        engine::GameObject& block = b->transform().GetChild(0)->gameObject();
        engine::GameObject& broken = b->transform().GetChild(1)->gameObject();
        Step();
        EXPECT_EQ(FirstHit(0.1f, 1.0f), &block);

        // The block has to go before the next ray, since its trigger would still be there to be
        // hit.
        block.SetActive(false);
        broken.SetActive(true);
        auto* bb = broken.GetComponent<BrokenBuilding>();
        ASSERT_TRUE(bb);
        const auto bricks = AllBricks(*bb);
        // Positions are kept in the order of the bricks list, so index i means the same brick in
        // both.
        std::vector<Vector3> before;
        for (Brick* brick : bricks)
            before.push_back(brick->transform().position());
        // Gives a brick that was not kinematic time to fall away from its stored position.
        Step(30);
        engine::GameObject* hit = FirstHit(0.1f, 1.0f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->layer(), 19);
        EXPECT_EQ(&hit->transform().parent()->gameObject(), &broken);
        for (std::size_t i = 0; i < bricks.size(); ++i)
            EXPECT_LT((bricks[i]->transform().position() - before[i]).magnitude(), 1e-4f);

        // A released brick is a real body: it falls.
        auto* body = bricks.front()->gameObject().GetComponent<engine::Rigidbody>();
        body->SetIsKinematic(false);
        Step(20);
        EXPECT_LT(bricks.front()->transform().position().y, before.front().y - 0.5f);
        // Every building is made at the origin, so this one must be gone before the next is
        // placed.
        engine::GameObject::Destroy(b);
        Step();
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShippedTemplates, APumpkinRestsWholeAndItsFragmentsFlyApartAndLand) {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(8);
    // The box is one unit high and centred at -0.5, so its top lies at y = 0, where the pumpkin is
    // placed.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->transform().SetLocalScale({40, 1, 40});
    ground->AddComponent<engine::BoxCollider>();
    engine::GameObject* go = Make("prefabs/props/Pumpkin", {0, 0, 0});
    ASSERT_TRUE(go);
    auto* p = go->GetComponent<Pumpkin>();
    ASSERT_TRUE(p);
    EXPECT_EQ(go->layer(), 28);
    ASSERT_TRUE(p->pumpkinRigid && p->pumpkinCol);
    ASSERT_GE(p->pumpkinPieces.size(), 4u);
    for (const auto& piece : p->pumpkinPieces) {
        ASSERT_TRUE(piece);
        EXPECT_TRUE(piece->isKinematic());
    }
    Step(30);
    EXPECT_LT((go->transform().position() - Vector3(0, 0, 0)).magnitude(), 1e-4f) << "rests where placed";
    engine::GameObject* hit = FirstHit(0, 0.45f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit, go) << "the gun's ray finds the pumpkin itself";

    // A burst as the game makes it: the pumpkin goes still and loses its box, fragments fly
    // alternately right and left. They part, and land on the ground rather than through it.
    p->pumpkinRigid->SetIsKinematic(true);
    p->pumpkinCol->SetEnabled(false);
    for (std::size_t i = 0; i < p->pumpkinPieces.size(); ++i) {
        engine::Rigidbody& piece = *p->pumpkinPieces[i];
        // A kinematic body does not answer to forces, so the release comes before the push.
        piece.SetIsKinematic(false);
        // VelocityChange leaves mass out, so each fragment gains 8 units per second: fragment 0
        // towards +x, fragment 1 towards -x.
        piece.AddForce(Vector3(i % 2 ? -1.0f : 1.0f, 0, 0) * 8.0f, engine::ForceMode::VelocityChange);
    }
    Step(150);
    // These are sums, not averages: with four fragments, 1 and 3 add up on the left and 0 and 2 on
    // the right.
    float left = 0, right = 0;
    for (std::size_t i = 0; i < p->pumpkinPieces.size(); ++i) {
        const Vector3 at = p->pumpkinPieces[i]->transform().position();
        EXPECT_GT(at.y, -0.05f) << "fragment " << i << " fell through the ground";
        EXPECT_LT(at.y, 1.0f) << "fragment " << i << " did not land";
        (i % 2 ? left : right) += at.x;
    }
    EXPECT_LT(left, -2.0f);
    EXPECT_GT(right, 2.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShippedTemplates, PropSpawnersListTemplatesThatInstantiate) {
    const auto ids = Templates("prefabs/props", "Spawner");
    ASSERT_GE(ids.size(), 2u);
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        engine::GameObject* go = Make(id, {0, 0, 0});
        ASSERT_TRUE(go);
        auto* s = go->GetComponent<ObjectSpawning>();
        ASSERT_TRUE(s);
        // The draw never reaches the last entry.
        ASSERT_GE(s->generatedObjectArray.size(), 2u);
        // Every entry is loaded and instantiated, the last one too, though the draw does not reach
        // it.
        for (const auto& entry : s->generatedObjectArray) {
            std::string error;
            const engine::Prefab* prop = entry.get(&error);
            ASSERT_TRUE(prop) << error;
            EXPECT_TRUE(
                engine::Instantiate(*prop, nullptr, Vector3(0, 0, 0), engine::Quaternion::identity()));
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
