// The shipped templates of what monsters throw and drop, instantiated headless with real physics.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleRegistration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/TextMesh.h"
#include "game/combat/destruction/AutoDestructor.h"
#include "game/combat/destruction/DestructionRegistration.h"
#include "game/enemies/EnemyRegistration.h"
#include "game/enemies/parts/Armor.h"
#include "game/enemies/parts/CoinRagdoll.h"
#include "game/enemies/parts/CoinTextUI.h"
#include "game/enemies/parts/EnemyCoin.h"
#include "game/enemies/parts/LetterBlocks.h"
#include "game/enemies/parts/Spinner.h"
#include "game/enemies/parts/ThrownObject.h"
#include "tests/game/enemies/parts/PartsWorld.h"
#include "tests/support/ShippedContent.h"

namespace {

using namespace engine;

// Serves as the count that the landing cases are compared with; a new thrown template belongs
// here, in kEverything and in those cases.
const std::vector<std::string> kThrown = {"prefabs/thrown/Rock",         "prefabs/thrown/Barrel",
                                          "prefabs/thrown/LetterBlocks", "prefabs/thrown/Teddy",
                                          "prefabs/thrown/Ball",         "prefabs/thrown/Bomb"};
const std::vector<std::string> kEverything = {
    "prefabs/thrown/Rock",           "prefabs/thrown/Barrel",
    "prefabs/thrown/LetterBlocks",   "prefabs/thrown/Teddy",
    "prefabs/thrown/Ball",           "prefabs/thrown/Bomb",
    "prefabs/effects/ThrownBurst",   "prefabs/effects/ThrownBurstBomb",
    "prefabs/effects/CoinFx",        "prefabs/coins/Coin",
    "prefabs/coins/CoinText",        "prefabs/armor/BrokenPlateFront",
    "prefabs/armor/BrokenPlateBack", "prefabs/armor/BrokenPlateHelmet"};

// Every template loads and builds without a fault, and what the code will follow from it is
// there: burst, faces, text, coin and fragment references resolve to what they must be.
TEST_F(ThrownWorld, EveryTemplateInstantiatesWithItsReferencesResolved) {
    // The components found on the root decide which checks apply, so a template carrying none of
    // them, such as a burst, is only checked for spawning and for errors. An ASSERT leaves the
    // whole test, so templates later in the list are then not tried.
    for (const std::string& id : kEverything) {
        SCOPED_TRACE(id);
        GameObject* go = Spawn(id);
        ASSERT_NE(go, nullptr);

        if (auto* thrown = go->GetComponent<ThrownObject>()) {
            EXPECT_GT(thrown->radius, 0.0f);
            const Prefab* burst = thrown->thrownExploreFx.get();
            ASSERT_NE(burst, nullptr);
            // The burst is instantiated too, because a reference that resolves says nothing about
            // what the template contains.
            GameObject* fx = Instantiate(*burst);
            ASSERT_NE(fx, nullptr);
            EXPECT_NE(fx->GetComponent<DestroyYourselfFx>(), nullptr);
            EXPECT_NE(fx->GetComponentInChildren<ParticleSystem>(), nullptr);
            auto* rb = go->GetComponent<Rigidbody>();
            ASSERT_NE(rb, nullptr);
            EXPECT_TRUE(rb->isKinematic()) << "held still until thrown or dropped";
            EXPECT_EQ(thrown->_thrownObjRigid.get(), rb) << "taken on enabling";
            EXPECT_TRUE(thrown->m_isCollision && thrown->m_isTrigger);
        }
        if (auto* blocks = go->GetComponent<LetterBlocks>()) {
            EXPECT_GE(blocks->blockList.size(), 2u);
            for (const auto& b : blocks->blockList)
                EXPECT_TRUE(b) << "a face that does not resolve";
        }
        if (auto* coin = go->GetComponent<EnemyCoin>()) {
            // The coin's body must be the one on its own root, since that is the body released
            // when the coin drops.
            EXPECT_EQ(coin->CoinRb.get(), go->GetComponent<Rigidbody>());
            const Prefab* text = coin->coinTextUITemplate.get();
            ASSERT_NE(text, nullptr);
            GameObject* label = Instantiate(*text);
            ASSERT_NE(label, nullptr);
            EXPECT_NE(label->GetComponent<CoinTextUI>(), nullptr);
        }
        if (auto* label = go->GetComponent<CoinTextUI>()) {
            ASSERT_TRUE(label->coinTxt);
            // With a start position of 0, rfind looks at the first character only: "+5" gives 0,
            // while "5+" gives npos and fails.
            EXPECT_EQ(label->coinTxt->text.rfind('+', 0), 0u) << "shows a gain like \"+5\"";
            EXPECT_NE(&label->coinTxt->gameObject(), go) << "the text rises below a still root";
        }
        if (auto* maker = go->GetComponent<CoinRagdoll>()) {
            const Prefab* coin = maker->coinTemplate.get();
            ASSERT_NE(coin, nullptr);
            GameObject* made = Instantiate(*coin);
            ASSERT_NE(made, nullptr);
            EXPECT_NE(made->GetComponent<EnemyCoin>(), nullptr);
        }
        if (auto* armor = go->GetComponent<Armor>()) {
            EXPECT_NE(go->GetComponent<AutoDestructor>(), nullptr);
            ASSERT_GE(armor->brokenPieceList.size(), 3u);
            for (const auto& piece : armor->brokenPieceList) {
                // Checked before the dereferences below, since an unresolved fragment would
                // otherwise be followed as a pointer.
                ASSERT_TRUE(piece);
                EXPECT_EQ(piece->layer(), kPieceLayer);
                auto* rb = piece->GetComponent<Rigidbody>();
                ASSERT_NE(rb, nullptr);
                EXPECT_TRUE(rb->isKinematic()) << "held in place until the armour bursts it";
            }
        }
    }
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

struct Landing {
    const char* id;
    float minHeight, maxHeight; // where its centre rests above the ground
};

// Let go above a ground box with a sideways push, each thrown object lands, settles and stays
// on the ground: its trigger volume holds nothing up and nothing falls through. Its burst
// behaviour is taken off first, or the first contact would return it to the pool.
TEST_F(ThrownWorld, ThrownObjectsFallOntoTheGroundAndComeToRest) {
    // The box is 1 thick and centred at -0.5, which puts its top at height 0; an object's y is
    // then directly its height above the ground.
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(8);
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    // Rest heights from the solid volumes: sphere radii, a cube's half side, a capsule on its side or feet.
    const std::vector<Landing> cases = {
        {"prefabs/thrown/Rock", 0.27f, 0.33f},         {"prefabs/thrown/Barrel", 0.27f, 0.42f},
        {"prefabs/thrown/LetterBlocks", 0.23f, 0.27f}, {"prefabs/thrown/Teddy", 0.21f, 0.46f},
        {"prefabs/thrown/Ball", 0.25f, 0.31f},         {"prefabs/thrown/Bomb", 0.27f, 0.33f}};
    // Compares counts only, so it catches a thrown template added without a landing case but not a
    // mistyped id.
    ASSERT_EQ(cases.size(), kThrown.size());
    // Earlier objects stay in the scene, so each gets its own lane start 16 apart: -40, -24, -8
    // and so on up to 40, well inside ground that reaches 100 to either side.
    float x = -40;
    for (const Landing& c : cases) {
        SCOPED_TRACE(c.id);
        GameObject* go = Spawn(c.id, {x, 3, 0});
        x += 16;
        ASSERT_NE(go, nullptr);
        auto* rb = go->GetComponent<Rigidbody>();
        ASSERT_NE(rb, nullptr);
        Object::DestroyImmediate(go->GetComponent<ThrownObject>());
        // Spawned at height 3 and still kinematic, the body must ignore gravity for these steps.
        Step(5);
        EXPECT_NEAR(go->transform().position().y, 3.0f, 1e-4f) << "kinematic: it waits for the throw";
        // Has to come before the push, which is meant for a body that the simulation now moves.
        rb->SetIsKinematic(false);
        rb->SetVelocity({3, 2, 0});
        Step(600); // 12 s
        const Vector3 p = go->transform().position();
        // The lower bound catches sinking into the ground, the upper one hovering or resting on
        // the larger trigger volume. A Rock, for example, must end between 0.27 and 0.33.
        EXPECT_GT(p.y, c.minHeight);
        EXPECT_LT(p.y, c.maxHeight);
        EXPECT_LT(rb->velocity().magnitude(), 0.05f);
        EXPECT_LT(rb->angularVelocity().magnitude(), 0.1f);
        // x has already moved on to the next start, so x - 16 is where this object began: for the
        // Rock, -24 - 16 = -40.
        EXPECT_GT(p.x, x - 16) << "the push carried it sideways";
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Each spawn shows exactly one face, every face turns up over a few spawns, and a returned
// block hides them all.
TEST_F(ThrownWorld, LetterBlocksShowOneFacePerSpawn) {
    // The first pass of the loop inspects the face chosen when the template was instantiated;
    // later passes inspect the one chosen by the preceding reactivation.
    GameObject* go = Spawn("prefabs/thrown/LetterBlocks");
    ASSERT_NE(go, nullptr);
    auto* blocks = go->GetComponent<LetterBlocks>();
    ASSERT_NE(blocks, nullptr);
    // Faces are collected by name, so the final count comparison works only while the names in
    // blockList differ.
    std::set<std::string> seen;
    // The draw is random, so the number of rounds must stay large against the number of faces.
    // With six equally likely faces, a given one would be missed in 40 draws about 0.07% of the
    // time.
    for (int spawn = 0; spawn < 40; ++spawn) {
        int shown = 0;
        for (const auto& b : blocks->blockList)
            if (b->activeSelf()) {
                ++shown;
                seen.insert(b->name);
            }
        EXPECT_EQ(shown, 1) << "spawn " << spawn;
        // Deactivating and activating the same object stands for a return to the pool and the next
        // spawn, without using the pool itself.
        go->SetActive(false);
        for (const auto& b : blocks->blockList)
            EXPECT_FALSE(b->activeSelf());
        // Cleared by hand as a contact would leave it, so that the check after reactivation proves
        // that enabling sets it again.
        blocks->m_isCollision = false;
        go->SetActive(true);
        EXPECT_TRUE(blocks->m_isCollision) << "re-armed for the next life";
    }
    EXPECT_EQ(seen.size(), blocks->blockList.size());
}

// Reads the stored speed without stepping the engine, which is why exact comparison works. At 120
// degrees a second about y, a physics step of 0.02 s turns the coin by 2.4 degrees, on top of the
// turn EnemyCoin gives it.
TEST_F(ThrownWorld, TheCoinSpinsAtTheDefaultSpeed) {
    GameObject* coin = Spawn("prefabs/coins/Coin");
    ASSERT_NE(coin, nullptr);
    auto* spinner = coin->GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->rotationSpeed.x, 0.0f);
    EXPECT_EQ(spinner->rotationSpeed.y, 120.0f);
    EXPECT_EQ(spinner->rotationSpeed.z, 0.0f);
}

} // namespace
