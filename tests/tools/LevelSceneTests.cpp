// The generated level scenes as the game loads them: the real runtime, headless, goes through
// every build index and sets each level up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/SceneNavMeshBaker.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/destruction/BrokenBuilding.h"
#include "game/enemies/hostages/BaseHostage.h"
#include "game/enemies/monsters/Baby.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/enemies/monsters/FlyBaby.h"
#include "game/enemies/monsters/FlyFuzzo.h"
#include "game/enemies/monsters/Green.h"
#include "game/enemies/monsters/Mommy.h"
#include "game/enemies/monsters/Orange.h"
#include "game/enemies/monsters/Purple.h"
#include "game/enemies/monsters/Titan.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/level/DataMapTranform.h"
#include "tests/support/RunningGame.h"
#include "tests/support/TempDir.h"

namespace {

// The scene name is a bare pointer, so it has to point at text that outlives the record: a literal
// or the static name table in the test.
struct Record {
    LevelType type;
    int level;
    const char* scene;
};

// Every spawn node stands on the walkable ground, clear of the buildings.
void ExpectOnNavMesh(const engine::NavMesh& mesh, const std::vector<engine::Ref<engine::Transform>>& nodes,
                     const char* what) {
    // Small extents keep the search near the node, so walkable ground farther off does not count.
    // Only the yes or no matters; hit is not used.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const engine::Vector3 p = nodes[i]->position();
        engine::Vector3 hit;
        EXPECT_TRUE(mesh.SamplePosition(p, engine::Vector3(0.6f, 1.0f, 0.6f), hit))
            << what << " " << i << " at (" << p.x << ", " << p.z << ") is off the navigation mesh";
    }
}

// Between monster and hostage spawns the stored mesh gives the paths a bake of the scene gives.
void ExpectPathsLikeAFreshBake(const engine::NavMesh& mesh, const engine::Scene& scene,
                               const DataMapTranform& layout) {
    // An ASSERT that fails in this helper, as in the others here, leaves the helper only; the
    // calling test goes on with its next check.
    auto fresh = engine::SceneNavMeshBaker::Bake(scene);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(mesh.polygonCount(), fresh->polygonCount());
    // Pairs monster spawn i with hostage spawn i, so the shorter list sets the limit, and at most
    // four pairs are tried per level.
    const std::size_t n = std::min(layout.EnemyTransformData.size(), layout.HostageTransformData.size());
    for (std::size_t i = 0; i < std::min<std::size_t>(n, 4); ++i) {
        const engine::Vector3 from = layout.EnemyTransformData[i]->position();
        const engine::Vector3 to = layout.HostageTransformData[i]->position();
        std::vector<engine::Vector3> stored, baked;
        // Both meshes must agree on the outcome, so a pair that neither can connect passes too.
        // The sizes are asserted equal next, because the corner loop indexes both lists with the
        // same k.
        EXPECT_EQ(mesh.CalculatePath(from, to, stored), fresh->CalculatePath(from, to, baked));
        ASSERT_EQ(stored.size(), baked.size()) << "path " << i;
        for (std::size_t k = 0; k < stored.size(); ++k)
            EXPECT_LT(engine::Vector3::Distance(stored[k], baked[k]), 1e-4f)
                << "path " << i << " corner " << k;
    }
}

// The dynamic_casts also accept classes derived from a listed one, so a new subclass of, say, Baby
// is covered without a change here.
bool NeverThrows(const BaseEnemy& e) {
    return dynamic_cast<const Baby*>(&e) || dynamic_cast<const FlyFuzzo*>(&e) ||
           dynamic_cast<const Titan*>(&e) || dynamic_cast<const Mommy*>(&e) ||
           dynamic_cast<const Green*>(&e) || dynamic_cast<const Purple*>(&e) ||
           dynamic_cast<const Orange*>(&e);
}
// Not the same list as NeverThrows: FlyBaby is named only here, while FlyFuzzo, Titan and Mommy
// are named only there.
bool IsSmall(const BaseEnemy& e) {
    return dynamic_cast<const Baby*>(&e) || dynamic_cast<const FlyBaby*>(&e) ||
           dynamic_cast<const Green*>(&e) || dynamic_cast<const Purple*>(&e) ||
           dynamic_cast<const Orange*>(&e);
}

// The level's monsters and hostages, placed by hand or generated: counted by the level's own
// counters, set up the way generation sets them up, and standing where they can walk.
void ExpectPopulation(const LevelManager& lm) {
    EXPECT_FALSE(lm.EnemyData.empty());
    EXPECT_FALSE(lm.HostageData.empty());
    EXPECT_FALSE(lm.BuildingData.empty());
    ASSERT_GT(lm.EnemyAmount, 0);
    EXPECT_EQ(lm.EnenmyInLevelList.size(), static_cast<std::size_t>(lm.EnemyAmount));
    for (const auto& ref : lm.EnenmyInLevelList) {
        BaseEnemy* e = ref.get();
        ASSERT_NE(e, nullptr);
        SCOPED_TRACE(e->gameObject().name);
        EXPECT_TRUE(e->gameObject().activeInHierarchy());
        // A monster is either idle, and then a thrower that needs something to throw at, or on
        // patrol, and then it needs at least two targets to walk between. Beach levels must have
        // no idle ones.
        if (e->isIdleState) {
            EXPECT_NE(lm.skyboxTopic, SkyboxTopic::Beach) << "a thrower by the sea";
            EXPECT_FALSE(NeverThrows(*e));
            EXPECT_FALSE(e->throwTargetList.empty());
            for (const auto& t : e->throwTargetList)
                EXPECT_NE(t.get(), nullptr);
        } else {
            EXPECT_TRUE(e->isPatrolState);
            EXPECT_GE(e->targetList.size(), 2u);
            for (const auto& t : e->targetList)
                EXPECT_NE(t.get(), nullptr);
        }
        if (IsSmall(*e)) {
            EXPECT_FALSE(e->isDetroyPart) << "small kinds break as a whole";
        }
        // Searched through the children as well, since the agent need not sit on the monster's top
        // object.
        auto* agent = e->gameObject().GetComponentInChildren<engine::NavMeshAgent>(false);
        ASSERT_NE(agent, nullptr);
        EXPECT_TRUE(agent->isOnNavMesh()) << "placed off the walkable ground";
    }
    EXPECT_EQ(lm.HostageInLevelList.size(), static_cast<std::size_t>(lm.HostageAmount));
    // The limit has to stay below the number of hostages: with 5 hostages it may be 4 at most. A
    // level without hostages could never satisfy that, so it is left out.
    if (lm.HostageAmount > 0) {
        EXPECT_LT(lm.HostageDeathLimit, lm.HostageAmount);
    }
    for (const auto& ref : lm.HostageInLevelList) {
        BaseHostage* h = ref.get();
        ASSERT_NE(h, nullptr);
        SCOPED_TRACE(h->gameObject().name);
        // Exactly one of the two states must be set; both or neither fails. A hiding hostage also
        // needs a place to hide in.
        EXPECT_NE(h->isHideState, h->isIdleState);
        if (h->isHideState) {
            EXPECT_NE(h->hideout.get(), nullptr);
        }
    }
}

TEST(LevelScenes, EveryLevelSceneLoadsAndStartsInTheRunningGame) {
    // One running game goes through the whole list, so whatever a level leaves behind is carried
    // into the next, as in a real session.
    RunningGame game;
    ASSERT_TRUE(game.runtime);
    std::vector<Record> records = {{LevelType::Bonus, 1, "Bonus1"},
                                   {LevelType::Bonus, 2, "Bonus2"},
                                   {LevelType::Tutorial, 1, "Tutorial"}};
    // Static because the records keep pointers into it. Eight characters fit "Level01" and its
    // terminating null exactly.
    static char names[30][8];
    for (int n = 1; n <= 30; ++n) {
        std::snprintf(names[n - 1], sizeof names[n - 1], "Level%02d", n);
        records.push_back({LevelType::NormalLevel, n, names[n - 1]});
    }
    for (const Record& r : records) {
        SCOPED_TRACE(r.scene);
        // Cleared before each load, so an error reported below belongs to the level named in the
        // trace.
        game.errors.clear();
        LevelManager* lm = game.Load(r.type, r.level);
        // This ASSERT sits in the test itself, so a level that fails to load ends the run and the
        // records after it are not tried.
        ASSERT_TRUE(lm) << "the level did not reach its lobby";
        engine::Scene* scene = lm->gameObject().scene();
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->name(), r.scene);

        for (const std::string& e : game.errors)
            ADD_FAILURE() << e;
        ExpectPopulation(*lm);

        DataMapTranform* layout = lm->CurrentLayout();
        ASSERT_TRUE(layout);
        EXPECT_GE(layout->EnemyTransformData.size(), 6u);
        EXPECT_GE(layout->HostageTransformData.size(), 7u);
        EXPECT_GE(layout->BuildingTransformData.size(), 24u);
        EXPECT_GE(layout->EnemyTargetData.size(), 6u);
        EXPECT_FALSE(layout->HostageTargetData.empty());
        // Asserted here because the walk target loop at the end dereferences each of these again.
        for (const auto& walk : layout->EnemyTargetData)
            ASSERT_TRUE(walk && walk->childCount() > 0) << "a walk without targets";
        ASSERT_TRUE(lm->pumpkins && lm->bats);
        // The Halloween look always applies to the first two records, never later on a fresh save.
        EXPECT_EQ(lm->pumpkins->activeSelf(), r.level < 3);
        // Goes by number and not by type, so it expects the look on both bonus levels, the
        // tutorial, Level01 and Level02. The numbered scenes are generated with both groups
        // inactive, so an active one was switched on at run time.
        EXPECT_EQ(lm->bats->activeSelf(), r.level < 3);

        engine::GameObject* field = scene->Find("Ground/Field");
        ASSERT_TRUE(field);
        EXPECT_EQ(field->layer(), 8);
        EXPECT_TRUE(field->GetComponent<engine::BoxCollider>());
        EXPECT_TRUE(field->GetComponent<engine::NavMeshSource>());
        engine::GameObject* buildings = scene->Find("Buildings");
        ASSERT_TRUE(buildings);
        // Static buildings in their group; breakable ones (authored, or generated from level 21
        // on) at the top of the scene.
        std::vector<engine::Transform*> all;
        // Collects both sorts of building in one list, so that the count and the checks on their
        // bases cover them alike.
        for (int i = 0; i < buildings->transform().childCount(); ++i)
            all.push_back(buildings->transform().GetChild(i));
        // Counts the breakable buildings that came with the scene file. Those spawned while the
        // level loads carry "(Clone)" in their name and add 0.
        int authoredBreakable = 0;
        for (engine::GameObject* go : scene->GetRootGameObjects())
            if (go->transform().childCount() > 1 &&
                go->transform().GetChild(1)->gameObject().GetComponent<BrokenBuilding>()) {
                all.push_back(&go->transform());
                authoredBreakable += go->name.find("(Clone)") == std::string::npos;
            }
        const bool generated = r.level >= 21 && r.type == LevelType::NormalLevel;
        const int count = static_cast<int>(all.size());
        // The bounds by kind of level are 10 to 24 buildings for bonus, 34 to 48 for generated,
        // and 17 to 24 for the rest.
        EXPECT_GE(count, r.type == LevelType::Bonus ? 10 : generated ? 34 : 17);
        EXPECT_LE(count, generated ? 48 : 24);
        EXPECT_GE(authoredBreakable, 5);
        for (engine::Transform* b : all) {
            // Child 0 is the base that carries collider and navigation source; in a breakable
            // building child 1 carries BrokenBuilding, which is how the search above recognises
            // one.
            engine::GameObject& base = b->GetChild(0)->gameObject();
            EXPECT_TRUE(base.GetComponent<engine::BoxCollider>()) << b->gameObject().name;
            EXPECT_TRUE(base.GetComponent<engine::NavMeshSource>()) << b->gameObject().name;
        }

        // Hand-made levels load the mesh stored beside them; generated ones bake once their
        // buildings stand, and those buildings cut the mesh.
        const engine::NavMesh* mesh = game.runtime->navigation()->navMesh();
        ASSERT_TRUE(mesh);
        EXPECT_GT(mesh->polygonCount(), 0);
        if (generated) {
            // The bake time tells where the mesh came from: above zero it was baked during this
            // load, while zero means it was read from its file.
            EXPECT_GT(mesh->bakeMilliseconds(), 0);
            for (engine::Transform* b : all) {
                if (b->gameObject().name.find("(Clone)") == std::string::npos)
                    continue;
                engine::Vector3 hit;
                // The search around the base must find nothing. If it finds ground, the mesh was
                // baked without this building, for example before it stood, and monsters could
                // walk through it.
                EXPECT_FALSE(mesh->SamplePosition(b->GetChild(0)->position(), {0.3f, 0.5f, 0.3f}, hit))
                    << b->gameObject().name << ": the ground under a generated building is walkable";
            }
        } else {
            EXPECT_EQ(mesh->bakeMilliseconds(), 0) << "baked, not loaded from its stored file";
            // Only a stored mesh can have drifted from its scene, so only these levels are
            // compared with a new bake.
            ExpectPathsLikeAFreshBake(*mesh, *scene, *layout);
        }
        ExpectOnNavMesh(*mesh, layout->EnemyTransformData, "monster spawn");
        ExpectOnNavMesh(*mesh, layout->HostageTransformData, "hostage spawn");
        if (!generated) // generated buildings stand on their spawn nodes
            ExpectOnNavMesh(*mesh, layout->BuildingTransformData, "building spawn");
        ExpectOnNavMesh(*mesh, layout->HostageTargetData, "hiding place");
        for (const auto& walk : layout->EnemyTargetData) {
            // Wraps the children in Refs because ExpectOnNavMesh takes a list of those. The index
            // in a failure message therefore counts within one walk, not across the level.
            std::vector<engine::Ref<engine::Transform>> targets;
            for (int i = 0; i < walk->childCount(); ++i)
                targets.emplace_back(walk->GetChild(i));
            ExpectOnNavMesh(*mesh, targets, "walk target");
        }
    }
}

} // namespace
