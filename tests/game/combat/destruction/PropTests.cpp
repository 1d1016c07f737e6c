// Pumpkins bursting, armour plates and props shattering into their broken templates, and prop
// spawners placing one of their templates: the shipped templates in a headless scene.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/destruction/BrokenObject.h"
#include "game/combat/destruction/ObjectSpawning.h"
#include "game/combat/destruction/Pumpkin.h"
#include "game/flow/pool/PoolMember.h"
#include "tests/game/combat/destruction/ShippedScene.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Drives the shipped prop templates through what happens to them in play: a pumpkin bursting from
// a shot or a falling body, a plate swapped for its broken template, and spawners placing copies.
// The Props fixture adds helpers that make a pumpkin, find root objects by name and check a
// pumpkin as burst or whole. Contacts, spawning and destruction show up after Step, so tests act,
// step and then look. Loops that reuse one scene destroy their objects and step once more before
// the next case.
class Props : public ShippedTemplates {
protected:
    engine::AssetRef<engine::Prefab> Ref(const std::string& id) { return {id, &db}; }
    // Root objects of the scene whose names start with `prefix`.
    std::vector<engine::GameObject*> Roots(const std::string& prefix) {
        // rfind with position 0 can match only at the start, so it works as a starts-with test:
        // BrokenPlateFront(Clone) matches BrokenPlateFront.
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* go : engine.scenes().GetActiveScene()->GetRootGameObjects())
            if (go->name.rfind(prefix, 0) == 0)
                out.push_back(go);
        return out;
    }
    Pumpkin* MakePumpkin() {
        engine::GameObject* go = Make("prefabs/props/Pumpkin", {0, 0, 0});
        Step();
        return go ? go->GetComponent<Pumpkin>() : nullptr;
    }
    // Fragment i flies along +x (even) or -x (odd) at a speed within [lo, lo + 5].
    static void ExpectBurst(const Pumpkin& p, float lo) {
        EXPECT_TRUE(p.pumpkinRigid->isKinematic());
        EXPECT_FALSE(p.pumpkinCol->enabled());
        for (std::size_t i = 0; i < p.pumpkinPieces.size(); ++i) {
            SCOPED_TRACE(i);
            const engine::Rigidbody& piece = *p.pumpkinPieces[i];
            EXPECT_FALSE(piece.isKinematic());
            const Vector3 v = piece.velocity();
            // Turns the odd fragments' direction round so one range serves both: with lo = 7,
            // fragment 1 at an x speed of -9 gives 9, within 7 to 12. The y speed is left out
            // because gravity changes it once a step has run.
            const float along = i % 2 ? -v.x : v.x;
            EXPECT_GE(along, lo - 1e-3f);
            EXPECT_LE(along, lo + 5 + 1e-3f);
            EXPECT_NEAR(v.z, 0, 1e-3f);
        }
    }
    static void ExpectWhole(const Pumpkin& p) {
        EXPECT_TRUE(p.pumpkinCol->enabled());
        for (const auto& piece : p.pumpkinPieces)
            EXPECT_TRUE(piece->isKinematic());
    }
};

TEST_F(Props, APumpkinShotBurstsOnceWithTheGunsValue) {
    for (const float value : {7.0f, 26.0f}) {
        SCOPED_TRACE(value);
        Pumpkin* p = MakePumpkin();
        ASSERT_TRUE(p);
        p->Exploding(value);
        // A second shot or contact in the same moment pushes nothing further.
        p->Exploding(value);
        p->Exploding(26);
        // The upper bound is what catches a repeated push: after 7, a second push would bring at
        // least 14, above the limit of 12; after 26 it would bring 52, above 31.
        ExpectBurst(*p, value);
        Step();
        EXPECT_NE(FirstHit(0, 0.45f), &p->gameObject()) << "the burst pumpkin no longer stops shots";
        engine::GameObject::Destroy(&p->gameObject());
        Step();
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A body on `layer` dropped into the pumpkin: the value of the burst it gives, or none.
TEST_F(Props, WhatLandsOnAPumpkinSetsHowHardItBursts) {
    // Each row is a layer and a burst value: {14, 15} means a body on layer 14 gives the fragments
    // speeds from 15 to 20.
    const struct {
        int layer;
        float value; // 0: no burst
    } cases[] = {{14, 15}, {15, 26}, {24, 1}, {0, 8}, {26, 8}, {8, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layer);
        Pumpkin* p = MakePumpkin();
        ASSERT_TRUE(p);
        engine::GameObject* rock = engine::GameObject::Create("Rock");
        rock->SetLayer(c.layer);
        rock->transform().SetPosition({0, 0.85f, 0});
        rock->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
        rock->AddComponent<engine::BoxCollider>();
        rock->AddComponent<engine::Rigidbody>()->SetVelocity({0, -3, 0});
        Step(); // the contact arrives after this step's simulation: the fragments' speeds are the burst's
        if (c.value > 0)
            ExpectBurst(*p, c.value);
        else
            ExpectWhole(*p);
        Step(10);
        // Only the unburst case is checked again: after ten more steps gravity and contacts can
        // have changed the fragments' speeds, while a whole pumpkin must still be whole.
        if (c.value == 0)
            ExpectWhole(*p);
        engine::GameObject::Destroy(rock);
        engine::GameObject::Destroy(&p->gameObject());
        Step();
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Props, APumpkinDrawsEveryMaterialWithTheXRayShaderWhenEnabled) {
    Pumpkin* p = MakePumpkin();
    ASSERT_TRUE(p);
    const std::size_t renderers = p->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true).size();
    ASSERT_GT(renderers, 0u);
    EXPECT_EQ(p->_renderers.size(), renderers);
    for (const auto& r : p->_renderers)
        for (const auto& m : r->sharedMaterials())
            EXPECT_EQ(m->shaderName(), Pumpkin::kShader);
    // The palette's materials themselves are left alone: each renderer has its own copies.
    engine::GameObject* rib = Make("prefabs/props/Crate", {3, 0, 0});
    // The crate is made after the pumpkin changed its shaders, so a change made to a material they
    // share would show here.
    for (auto* r : rib->GetComponentsInChildren<engine::MeshRenderer>())
        for (const auto& m : r->sharedMaterials())
            EXPECT_NE(m->shaderName(), Pumpkin::kShader);
}

// A pumpkin put together without its parts bursts without failing.
TEST_F(Props, APumpkinMissingItsPartsStillBursts) {
    engine::GameObject* go = engine::GameObject::Create("Bare");
    Pumpkin* p = go->AddComponent<Pumpkin>();
    // Two empty entries, and the body and box are left unset too, so the burst has nothing to act
    // on.
    p->pumpkinPieces.resize(2);
    p->Exploding(7);
    Step();
    EXPECT_TRUE(p->isExploded());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Props, BreakingSwapsAPlateForItsBrokenTemplateOnce) {
    engine::GameObject* plate = engine::GameObject::Create("Plate");
    plate->transform().SetPosition({1, 2, 3});
    plate->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    auto* broken = plate->AddComponent<BrokenObject>();
    broken->brokenTemplate = Ref("prefabs/armor/BrokenPlateFront");
    // The Ref turns false once the plate is destroyed, which a raw pointer could not tell.
    engine::Ref<engine::GameObject> alive(plate);
    broken->Breaking();
    // The second call comes before the step, while the plate still exists, and must not add a
    // second copy.
    broken->Breaking();
    Step();
    EXPECT_FALSE(alive) << "the plate is gone";
    const auto copies = Roots("BrokenPlateFront");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_LT((copies[0]->transform().position() - Vector3(1, 2, 3)).magnitude(), 1e-4f);
    EXPECT_LT(Quaternion::Angle(copies[0]->transform().rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
    // The fragments clean themselves up: back to the pool after the template's 3.5 s.
    Step(Frames(3.4f));
    EXPECT_TRUE(copies[0]->activeSelf());
    // The two waits lie on either side of the 3.5 s: still shown after 3.4 s, put away by 3.6 s.
    Step(Frames(0.2f));
    EXPECT_FALSE(copies[0]->activeSelf());
    // Parked rather than destroyed, so the pointer in copies can still be read.
    EXPECT_TRUE(copies[0]->GetComponent<PoolMember>()->parked);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Spawners with hand-made lists: the copy stands where the spawner does, unrotated, and is never
// of the list's last entry.
TEST_F(Props, ASpawnerPlacesOneOfItsEntriesButTheLast) {
    // A list of one is the exception to leaving out the last entry: its only entry is placed. An
    // empty list places nothing and is no error.
    const struct {
        std::vector<std::string> list;
        std::vector<std::string> seen; // prefixes of the copies expected over the spawners
    } cases[] = {
        {{"prefabs/props/Crate", "prefabs/props/Cone", "prefabs/props/Bucket"}, {"Crate", "Cone"}},
        {{"prefabs/props/Cone", "prefabs/props/Crate"}, {"Cone"}},
        {{"prefabs/props/Bucket"}, {"Bucket"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.size());
        std::vector<engine::GameObject*> spawners;
        // If two entries are drawn evenly, the chance that 24 spawners miss one of them is 2 /
        // 2^24, about one in 8.4 million, so the counts below can ask for both.
        for (int i = 0; i < 24; ++i) {
            engine::GameObject* s = engine::GameObject::Create("Spawner");
            s->transform().SetPosition({static_cast<float>(i) * 2, 0.5f, -4});
            // Turned spawners show that the copy does not take over their rotation: at i = 1 the
            // spawner stands at 30 degrees and the copy must stand at 0.
            s->transform().SetRotation(Quaternion::Euler(0, 30.0f * static_cast<float>(i), 0));
            auto* spawning = s->AddComponent<ObjectSpawning>();
            for (const std::string& id : c.list)
                spawning->generatedObjectArray.push_back(Ref(id));
            spawners.push_back(s);
        }
        Step();
        std::map<std::string, int> counts;
        int total = 0;
        for (engine::GameObject* go : engine.scenes().GetActiveScene()->GetRootGameObjects()) {
            if (go->name == "Spawner")
                continue;
            ++total;
            const Vector3 at = go->transform().position();
            // Spawners stand 2 apart, so halving x and rounding gives the index: x = 6 gives 3.5,
            // cut to 3.
            const int i = static_cast<int>(at.x / 2 + 0.5f);
            EXPECT_LT((at - spawners[static_cast<std::size_t>(i)]->transform().position()).magnitude(),
                      1e-4f);
            EXPECT_LT(Quaternion::Angle(go->transform().rotation(), Quaternion::identity()), 0.01f);
            bool known = false;
            for (const std::string& prefix : c.seen)
                if (go->name.rfind(prefix, 0) == 0) {
                    ++counts[prefix];
                    known = true;
                }
            EXPECT_TRUE(known) << go->name;
        }
        EXPECT_EQ(total, c.seen.empty() ? 0 : 24);
        for (const std::string& prefix : c.seen)
            EXPECT_GT(counts[prefix], 0) << prefix;
        for (engine::GameObject* go : engine.scenes().GetActiveScene()->GetRootGameObjects())
            engine::GameObject::Destroy(go);
        Step();
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Props, ASpawnerWhoseDrawnEntryDoesNotLoadSaysSoAndPlacesNothing) {
    engine::GameObject* s = engine::GameObject::Create("Spawner");
    // With two entries the last is never drawn, so the one that cannot load is picked every time.
    s->AddComponent<ObjectSpawning>()->generatedObjectArray = {Ref("prefabs/props/NoSuchProp"),
                                                               Ref("prefabs/props/Crate")};
    Step();
    // The one object left is the spawner itself.
    EXPECT_EQ(engine.scenes().GetActiveScene()->GetRootGameObjects().size(), 1u);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("NoSuchProp"), std::string::npos) << errors.back();
}

} // namespace
