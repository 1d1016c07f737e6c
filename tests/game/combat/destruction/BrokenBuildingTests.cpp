// A shipped building broken as the guns, bullets and monsters break it: which sections go, how
// the bricks fly, shrink and vanish, and what a brick or the intact block does when something
// enters it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/destruction/Brick.h"
#include "game/combat/destruction/BrokenBuilding.h"
#include "tests/game/combat/destruction/ShippedScene.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

class BrokenHouse : public ShippedTemplates {
protected:
    BrokenHouse() { Rebuild(); }
    // A new house in place of the last one (and of anything else made since).
    void Rebuild() {
        for (engine::GameObject* go : made)
            engine::GameObject::Destroy(go);
        made.clear();
        Step();
        house = Made(Make("prefabs/buildings/HouseRed", {0, 0, 0}));
        block = &house->transform().GetChild(0)->gameObject();
        broken = &house->transform().GetChild(1)->gameObject();
        building = broken->GetComponent<BrokenBuilding>();
        rest.clear();
        for (Brick* b : AllBricks(*building))
            rest.push_back(b->transform().position());
        Step();
    }
    engine::GameObject* Made(engine::GameObject* go) {
        made.push_back(go);
        return go;
    }
    // A box on `layer` (with a kinematic body when asked) where `at` is.
    engine::GameObject* Box(int layer, const Vector3& at, bool body) {
        engine::GameObject* go = Made(engine::GameObject::Create("Probe"));
        go->SetLayer(layer);
        go->transform().SetPosition(at);
        go->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
        go->AddComponent<engine::BoxCollider>();
        if (body)
            go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        return go;
    }
    // The gun's swap: the intact block hidden, the broken twin shown.
    void Swap() {
        block->SetActive(false);
        broken->SetActive(true);
    }
    std::array<const BrokenBuilding::BrickList*, 5> Lists() const {
        return {&building->brickList1, &building->brickList2, &building->brickList3, &building->brickList4,
                &building->brickList5};
    }
    static bool Released(const Brick& b) {
        return !b.gameObject().GetComponent<engine::Rigidbody>()->isKinematic();
    }

    engine::GameObject* house = nullptr;
    engine::GameObject* block = nullptr;
    engine::GameObject* broken = nullptr;
    BrokenBuilding* building = nullptr;
    std::vector<Vector3> rest;
    std::vector<engine::GameObject*> made;
};

// Which sections a hit with force 20 releases, by the name it carries.
TEST_F(BrokenHouse, AHitReleasesOnlyTheSectionHoldingTheNamedBrick) {
    const struct {
        std::string name;
        int section; // -1: none
    } cases[] = {{"Front00", 0}, {"Left03", 1}, {"Top04", 4}, {"Chimney", -1}, {"", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        Swap();
        building->CheckBrickListHit(c.name, 20);
        const auto lists = Lists();
        for (int s = 0; s < 5; ++s)
            for (const auto& b : *lists[static_cast<std::size_t>(s)])
                EXPECT_EQ(Released(*b), s == c.section) << b->gameObject().name;
        Step(Frames(0.5f));
        std::size_t i = 0;
        for (Brick* b : AllBricks(*building)) {
            const bool moved = (b->transform().position() - rest[i++]).magnitude() > 0.05f;
            EXPECT_EQ(moved, Released(*b)) << b->gameObject().name;
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The gun hits the block and names the broken version's child 0: its section breaks.
TEST_F(BrokenHouse, AShotOnTheBlockBreaksTheSectionOfTheBrokenVersionsFirstChild) {
    Swap();
    Brick* first = broken->transform().GetChild(0)->gameObject().GetComponent<Brick>();
    building->CheckBrickListHit(first->gameObject().name, 20);
    for (const auto* list : Lists()) {
        bool holdsFirst = false;
        for (const auto& b : *list)
            holdsFirst = holdsFirst || b.get() == first;
        for (const auto& b : *list)
            EXPECT_EQ(Released(*b), holdsFirst);
    }
}

// Each section breaks around a centre brick: that brick is inside the blast, so it is thrown
// straight up by the full strength drawn from [force, force + 10]; others are pushed away from
// the centre, weaker with distance, and only within the radius (at most 3 m).
TEST_F(BrokenHouse, BricksFlyAwayFromTheirSectionsCentreWithTheDrawnStrength) {
    for (const float force : {20.0f, 60.0f}) {
        SCOPED_TRACE(force);
        Rebuild();
        Swap();
        building->IsBreakAll = true;
        building->CheckBrickListHit("no such brick", force);
        for (const auto* list : Lists()) {
            const Vector3 centre = (*list)[0]->transform().position();
            for (const auto& b : *list) {
                SCOPED_TRACE(b->gameObject().name);
                ASSERT_TRUE(Released(*b));
                const Vector3 v = b->gameObject().GetComponent<engine::Rigidbody>()->velocity();
                EXPECT_LE(v.magnitude(), force + 10 + 1e-3f);
                if (b.get() == (*list)[0].get()) {
                    EXPECT_GE(v.y, force - 1e-3f);
                    EXPECT_NEAR(Vector3(v.x, 0, v.z).magnitude(), 0, 1e-3f);
                    continue;
                }
                const Vector3 away = b->transform().position() - centre;
                // Beyond the radius (plus the brick's half-diagonal) nothing; within it, upright
                // bricks are pushed outward.
                if (away.magnitude() > 3.0f + 1.5f) {
                    EXPECT_NEAR(v.magnitude(), 0, 1e-3f);
                } else if (Quaternion::Angle(b->transform().rotation(), Quaternion::identity()) < 0.1f) {
                    EXPECT_GE(Vector3::Dot(Vector3(away.x, 0, away.z), Vector3(v.x, 0, v.z)), -1e-3f);
                }
            }
        }
        Step();
        for (Brick* b : AllBricks(*building)) {
            const Vector3 w = b->gameObject().GetComponent<engine::Rigidbody>()->angularVelocity();
            EXPECT_GT(w.x, 1.0f) << "spun about world right";
        }
    }
}

// Every released brick keeps its size for one or two whole seconds, shrinks to 0.08 over half
// a second, then is hidden.
TEST_F(BrokenHouse, ReleasedBricksShrinkAfterOneOrTwoSecondsThenHide) {
    Swap();
    building->IsBreakAll = true;
    building->CheckBrickListHit("", 60);
    const auto bricks = AllBricks(*building);
    std::vector<Vector3> sizes;
    for (Brick* b : bricks)
        sizes.push_back(b->transform().localScale());
    Step(Frames(0.98f));
    for (std::size_t i = 0; i < bricks.size(); ++i) {
        EXPECT_TRUE(bricks[i]->gameObject().activeSelf());
        EXPECT_EQ(bricks[i]->transform().localScale(), sizes[i]);
    }
    Step(Frames(0.56f)); // 1.54 s: the one-second bricks are gone, the others untouched
    int early = 0, late = 0;
    for (std::size_t i = 0; i < bricks.size(); ++i) {
        const bool hidden = !bricks[i]->gameObject().activeSelf();
        (hidden ? early : late)++;
        if (hidden)
            EXPECT_LT((bricks[i]->transform().localScale() - Vector3(0.08f, 0.08f, 0.08f)).magnitude(),
                      1e-4f);
        else
            EXPECT_EQ(bricks[i]->transform().localScale(), sizes[i]);
    }
    EXPECT_GT(early, 0);
    EXPECT_GT(late, 0);
    Step(Frames(1.0f));
    for (Brick* b : bricks)
        EXPECT_FALSE(b->gameObject().activeSelf()) << b->gameObject().name;
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A section already broken can be hit again: its bricks are flying or hidden, nothing fails.
TEST_F(BrokenHouse, HittingABrokenSectionAgainIsHarmless) {
    Swap();
    building->CheckBrickListHit("Front00", 20);
    Step(Frames(3.0f));
    building->CheckBrickListHit("Front00", 20);
    building->IsBreakAll = true;
    building->CheckBrickListHit("Front00", 60);
    Step(Frames(3.0f));
    for (Brick* b : AllBricks(*building))
        EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Something entering a brick of the shown broken version: a static box on `layer` made where
// the brick stands. The intact block is shown again out of the way, to see the brick hide it.
class BrickContact : public BrokenHouse {
protected:
    Brick* Touch(const std::string& name, int layer) {
        Swap();
        block->transform().SetLocalPosition({100, 0, 0});
        Step();
        block->SetActive(true);
        Step();
        Brick* target = nullptr;
        for (Brick* b : AllBricks(*building))
            if (b->gameObject().name == name)
                target = b;
        EXPECT_TRUE(block->activeSelf());
        Box(layer, target->transform().position(), false);
        Step();
        return target;
    }
};

TEST_F(BrickContact, ABrickBreakerRemovesTheBrickAndLeavesTheRest) {
    Brick* b = Touch("Left02", Brick::kBrickBreakerLayer);
    EXPECT_FALSE(block->activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_TRUE(b->gameObject().GetComponent<engine::Rigidbody>()->isKinematic());
    for (Brick* other : AllBricks(*building)) {
        if (other == b)
            continue;
        EXPECT_TRUE(other->gameObject().activeSelf() && !Released(*other)) << other->gameObject().name;
    }
}

TEST_F(BrickContact, OtherVolumesOnlyHideTheIntactBlock) {
    for (const int layer : {0, 8, 19, 23}) {
        SCOPED_TRACE(layer);
        Rebuild();
        Brick* b = Touch("Back01", layer);
        EXPECT_FALSE(block->activeSelf());
        EXPECT_TRUE(b->gameObject().activeSelf());
        EXPECT_FALSE(Released(*b));
    }
}

// A monster's body part knocks the brick loose: it spins about world right, shrinks over 1.5 s
// to a size from 0.01 to 0.08 while it falls, then is hidden and held still.
TEST_F(BrickContact, AMonstersBodyPartKnocksTheBrickLooseThenItShrinksAway) {
    Brick* b = Touch("Right05", Brick::kBodyPartLayer);
    auto* body = b->gameObject().GetComponent<engine::Rigidbody>();
    ASSERT_EQ(b->BrickRigid.get(), body);
    EXPECT_FALSE(block->activeSelf());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_GT(body->angularVelocity().x, 1.0f);
    // Pushed at most by the strongest impulse (15) over the brick's mass, plus gravity so far.
    EXPECT_LE(body->velocity().magnitude(), 15.0f / body->mass() + 1.0f);
    Step(Frames(1.4f));
    EXPECT_TRUE(b->gameObject().activeSelf());
    Step(Frames(0.2f));
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_TRUE(body->isKinematic());
    const Vector3 s = b->transform().localScale();
    EXPECT_NEAR(s.x, s.y, 1e-5f);
    EXPECT_NEAR(s.y, s.z, 1e-5f);
    EXPECT_GE(s.x, 0.01f - 1e-5f);
    EXPECT_LE(s.x, 0.08f + 1e-5f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A monster falling into the intact block swaps it for the broken version; nothing else does.
TEST_F(BrokenHouse, AMonsterEnteringTheBlockSwapsTheBuilding) {
    for (const int layer : {14, 0, 12, 19, 25}) {
        SCOPED_TRACE(layer);
        Rebuild();
        Box(layer, {0, 1, 0}, true);
        Step();
        EXPECT_EQ(block->activeSelf(), layer != 14);
        EXPECT_EQ(broken->activeSelf(), layer == 14);
    }
}

} // namespace
