// Hostages at play: the shipped templates in a headless level whose counters a small stand-in
// for the game keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/TextureAsset.h"
#include "game/data/DataEmojiType.h"
#include "game/data/PlayerDataManager.h"
#include "game/enemies/hostages/BaseHostage.h"
#include "game/enemies/hostages/Emoji.h"
#include "game/enemies/monsters/Fuzzo.h"
#include "game/world/GameWorld.h"
#include "tests/game/enemies/hostages/HostageWorld.h"
#include "tests/support/StandInWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The level and game manager as the hostages see them: two counters, a limit, the start flag,
// and a record of what the hostages told the level.
// The level as a hostage sees it, before play starts.
class TestLevel final : public StandInWorld {
public:
    TestLevel() : owner_(GameObject::Create("TestLevel")) {
        startGame = false;
        playerData = owner_->AddComponent<PlayerDataManager>();
        mainCamera = owner_->AddComponent<engine::Camera>();
        PublishOver(owner_);
    }

private:
    GameObject* owner_;
};

constexpr const char* kBoy = "prefabs/hostages/HostageBoy";
constexpr const char* kRoof = "prefabs/hostages/HostageOnBuilding";

class HostageAtPlay : public TemplateWorld {
protected:
    HostageAtPlay() {
        level.playerData->DataEmojiType = engine::AssetRef<DataEmojiType>("data/DataEmojiType", &db);
    }

    BaseHostage* Hostage(const char* id, Vector3 at) {
        GameObject* go = Place(id, at);
        return go ? go->GetComponent<BaseHostage>() : nullptr;
    }
    // Everything a death changes on the hostage itself.
    static void ExpectDead(BaseHostage& h, const engine::MaterialAsset& death) {
        EXPECT_TRUE(h.m_isDieState);
        EXPECT_FALSE(h.hostageCol->enabled());
        EXPECT_FALSE(h.hostageAnimator->enabled());
        EXPECT_FALSE(h.emojiFx->gameObject().activeSelf());
        EXPECT_EQ(h.hostageRenderer->sharedMaterial(), death.material);
        EXPECT_EQ(h.hostageAgent->speed, 0);
        ASSERT_FALSE(h.bodies.empty());
        for (const auto& body : h.bodies)
            EXPECT_FALSE(body->isKinematic());
    }
    // A kinematic box on `layer` that the hostage's trigger volume will report touching.
    GameObject* Intruder(int layer, Vector3 at) {
        GameObject* go = GameObject::Create("Intruder");
        go->SetLayer(layer);
        go->transform().SetPosition(at);
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
        return go;
    }

    TestLevel level;
};

// Each death lowers the count once and tells the top bar; the level is told it is lost when
// the hostages left reach the limit or none are left, whichever comes first.
TEST_F(HostageAtPlay, EachDeathCountsOnceAndTheLevelIsLostAtTheLimitOrAtNone) {
    struct Case {
        int hostages, limit;
        std::vector<int> lostWith; // hostages left at each EndGame call
    };
    const Case cases[] = {{5, 3, {3, 0}}, {5, 0, {0}}, {5, 2, {2, 0}}, {1, 0, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("hostages " + std::to_string(c.hostages) + " limit " + std::to_string(c.limit));
        level.hostageAmount = c.hostages;
        level.hostageDeathLimit = c.limit;
        level.infoUpdates.clear();
        level.endings.clear();
        level.hostagesAtEnd.clear();
        std::vector<BaseHostage*> hostages;
        for (int i = 0; i < c.hostages; ++i)
            hostages.push_back(Hostage(kBoy, {3.0f * i - 6, 0, 0}));
        Step(2);
        for (int i = 0; i < c.hostages; ++i) {
            hostages[i]->ChangeHostageState(HostageState::Die);
            // A second shot, and a burst, on the dead hostage count for nothing.
            hostages[i]->ChangeHostageState(HostageState::Die);
            hostages[i]->ChangeHostageState(HostageState::Boom);
            EXPECT_EQ(level.hostageAmount, c.hostages - i - 1);
        }
        EXPECT_EQ(level.infoUpdates, std::vector<InfoType>(c.hostages, InfoType::CASUALTY));
        EXPECT_EQ(level.endings, std::vector<LevelResult>(c.lostWith.size(), LevelResult::Lose));
        EXPECT_EQ(level.hostagesAtEnd, c.lostWith);
        for (BaseHostage* h : hostages)
            engine::Object::Destroy(&h->gameObject());
        Step(1);
    }
}

// Contact kills through the hostage's own trigger: anything on the killer layer, a living
// monster of its level; a dead monster, one of another level and other layers do not.
TEST_F(HostageAtPlay, ContactKillsOnTheKillerLayerAndByALivingMonsterOfItsLevelOnly) {
    const engine::MaterialAsset* death = db.Load<engine::MaterialAsset>("materials/hostages/Dead");
    ASSERT_NE(death, nullptr);
    struct Case {
        const char* what;
        int layer;
        int monster; // 0 none, 1 alive, 2 dead
        bool dies;
        bool otherLevel = false;
    };
    const Case cases[] = {{"killer layer", 18, 0, true},
                          {"living monster", 14, 1, true},
                          {"dead monster", 14, 2, false},
                          {"monster layer, no monster", 14, 0, false},
                          {"plain object", 0, 0, false},
                          {"monster on another layer", 0, 1, false},
                          {"living monster of another level", 14, 1, false, true}};
    engine::Scene* other = eng.scenes().CreateScene("OtherLevel");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level.hostageAmount = 5;
        level.infoUpdates.clear();
        BaseHostage* h = Hostage(kBoy, {0, 0, 0});
        ASSERT_NE(h, nullptr);
        GameObject* root =
            c.otherLevel ? GameObject::Create("Monster", other) : GameObject::Create("Monster");
        if (c.monster)
            root->AddComponent<Fuzzo>()->IsDieState = c.monster == 2;
        GameObject* limb = Intruder(c.layer, {4, 1, 0});
        limb->transform().SetParent(&root->transform());
        Step(2);
        limb->transform().SetPosition({0, 1, 0});
        Step(3);
        EXPECT_EQ(h->m_isDieState, c.dies);
        EXPECT_EQ(level.hostageAmount, c.dies ? 4 : 5);
        if (c.dies)
            ExpectDead(*h, *death);
        engine::Object::Destroy(&h->gameObject());
        engine::Object::Destroy(root);
        Step(1);
    }
}

// A burst's mark kills on the hostage's next frame and throws its first body, beside a
// hostage shot in the same pose at the same moment.
TEST_F(HostageAtPlay, ABurstKillsOnTheNextFrameAndThrowsTheFirstBody) {
    level.hostageAmount = 3;
    level.startGame = true;
    BaseHostage* burst = Hostage(kBoy, {0, 0, 0});
    BaseHostage* shot = Hostage(kBoy, {5, 0, 0});
    ASSERT_TRUE(burst && shot);
    Step(2);
    burst->IsBoom = true;
    EXPECT_FALSE(burst->m_isDieState) << "the mark is acted on by the hostage itself";
    Step(1);
    EXPECT_TRUE(burst->m_isDieState);
    // Shot after the same physics step, so both fall from the next one on.
    shot->ChangeHostageState(HostageState::Die);
    EXPECT_FALSE(burst->IsBoom) << "consumed by the push";
    EXPECT_EQ(level.hostageAmount, 1);
    ASSERT_EQ(burst->bodies.size(), shot->bodies.size());
    ASSERT_GT(burst->bodies.size(), 1u);
    Step(1);
    const Vector3 thrown = burst->bodies.front()->velocity(), fell = shot->bodies.front()->velocity();
    EXPECT_GT(thrown.y - fell.y, 0.02f) << "the first body is pushed up and away";
}

// The roof hostage lives while its building (or a ragdoll) holds it up, and dies once, with
// the fall counted, when the ray below it finds the ground.
TEST_F(HostageAtPlay, ARoofHostageLivesWhileHeldUpAndDiesOnceTheGroundIsBelow) {
    struct Case {
        const char* under;
        int layer;
    };
    for (const Case& c : {Case{"building block", 23}, Case{"monster ragdoll", 13}}) {
        SCOPED_TRACE(c.under);
        level.hostageAmount = 5;
        level.startGame = true;
        GameObject* support = GameObject::Create("Support");
        support->SetLayer(c.layer);
        support->transform().SetPosition({10, 1.5f, 0});
        support->AddComponent<engine::BoxCollider>()->SetSize({3, 3, 3});
        BaseHostage* h = Hostage(kRoof, {10, 3, 0});
        ASSERT_NE(h, nullptr);
        Step(30);
        EXPECT_TRUE(h->_isWelcomeState);
        EXPECT_FALSE(h->m_isDieState) << "held up by the " << c.under;
        EXPECT_EQ(h->isSadEmoji, c.layer == 13) << "a ragdoll near turns the bubble sad";
        support->SetActive(false);
        Step(3);
        EXPECT_TRUE(h->m_isDieState);
        ASSERT_NE(h->hit.collider, nullptr);
        EXPECT_EQ(h->hit.collider->gameObject().layer(), 8);
        Step(10);
        EXPECT_EQ(level.hostageAmount, 4) << "the ground test keeps running but counts one death";
        engine::Object::Destroy(&h->gameObject());
        engine::Object::Destroy(support);
        level.startGame = false;
        Step(1);
    }
}

// A revive brings a dead hostage back at ground height with its own material, its bubble and
// its volume, bodies and animator handed back to the animation; a living one is left alone.
TEST_F(HostageAtPlay, ReviveBringsTheDeadBackAtGroundHeightAndLeavesTheLivingAlone) {
    level.hostageAmount = 5;
    BaseHostage* roof = Hostage(kRoof, {10, 3, 0});
    BaseHostage* living = Hostage(kBoy, {-4, 0, 0});
    ASSERT_TRUE(roof && living);
    Step(2);
    const auto own = roof->hostageRenderer->sharedMaterial();
    roof->ChangeHostageState(HostageState::Die);
    Step(20);
    const Vector3 livingAt = living->transform().position();
    for (BaseHostage* h : {roof, living})
        h->Revive();
    EXPECT_EQ(living->transform().position(), livingAt);
    EXPECT_FALSE(roof->m_isDieState);
    EXPECT_FLOAT_EQ(roof->transform().position().y, 0);
    EXPECT_FLOAT_EQ(roof->transform().position().x, 10);
    EXPECT_EQ(roof->hostageRenderer->sharedMaterial(), own);
    EXPECT_TRUE(roof->emojiFx->gameObject().activeSelf());
    EXPECT_TRUE(roof->hostageCol->enabled());
    EXPECT_TRUE(roof->hostageAnimator->enabled());
    EXPECT_EQ(roof->hostageAgent->speed, 1);
    for (const auto& body : roof->bodies)
        EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(level.hostageAmount, 4) << "the level resets its own counter";
    // Standing on the ground now, the roof hostage's fall test is over.
    level.startGame = true;
    Step(10);
    EXPECT_FALSE(roof->m_isDieState) << "killed again by its own fall test";
    EXPECT_EQ(level.hostageAmount, 4);
    // Dead again, counted again.
    roof->ChangeHostageState(HostageState::Die);
    EXPECT_EQ(level.hostageAmount, 3);
}

// From the start of play a HIDE hostage runs to its hiding place and idles there; an IDLE one
// idles where it stands. Both have their selection consumed.
TEST_F(HostageAtPlay, AHidingHostageReachesItsHideoutAndAnIdleOneStaysPut) {
    engine::NavMeshBuildSource floor;
    floor.center = {0, -0.5f, 0};
    floor.halfExtents = {20, 0.5f, 20};
    std::string error;
    navigation->SetNavMesh(engine::NavMesh::Bake({floor}, engine::NavMeshBuildSettings{}, &error));
    ASSERT_TRUE(error.empty()) << error;
    GameObject* hideout = GameObject::Create("Hideout");
    hideout->transform().SetPosition({8, 0, 6});
    BaseHostage* hider = Hostage(kBoy, {-6, 0, -4});
    BaseHostage* idler = Hostage(kBoy, {-6, 0, 6});
    ASSERT_TRUE(hider && idler);
    for (BaseHostage* h : {hider, idler})
        h->SetUpDestination(&hideout->transform());
    hider->SelectState(HostageStateSelection::HIDE);
    idler->SelectState(HostageStateSelection::IDLE);
    Step(30);
    EXPECT_LT(std::hypot(hider->transform().position().x + 6, hider->transform().position().z + 4), 0.01f)
        << "nobody moves before play";
    level.startGame = true;
    Step(1);
    EXPECT_FALSE(hider->isHideState || idler->isIdleState);
    EXPECT_TRUE(idler->hostageAgent->isStopped());
    Step(60 * 12);
    const Vector3 at = hider->transform().position();
    EXPECT_LT(std::hypot(at.x - 8, at.z - 6), hider->hostageAgent->stoppingDistance + 0.2f);
    EXPECT_TRUE(hider->hostageAgent->isStopped());
    EXPECT_TRUE(hider->hostageAnimator->GetCurrentAnimatorStateInfo(0).IsName("Idle0") ||
                hider->hostageAnimator->GetCurrentAnimatorStateInfo(0).IsName("Cower"));
    const Vector3 idle = idler->transform().position();
    EXPECT_LT(std::hypot(idle.x + 6, idle.z - 6), 0.3f);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// The bubble's face: the first happy icon; a sad icon drawn below the last index, so with
// one icon it is that one and with more the last is never shown.
TEST_F(HostageAtPlay, TheSadFaceIsDrawnBelowTheLastIconAndTheHappyFaceIsTheFirst) {
    DataEmojiType* faces = db.Load<DataEmojiType>("data/DataEmojiType");
    ASSERT_NE(faces, nullptr);
    auto texture = [&](const std::string& id) { return db.Load<engine::TextureAsset>(id)->texture; };
    const auto happy = texture("sprites/emoji/Happy"), sad1 = texture("sprites/emoji/Sad1"),
               sad2 = texture("sprites/emoji/Sad2");
    BaseHostage* h = Hostage(kBoy, {0, 0, 0});
    ASSERT_NE(h, nullptr);
    auto& bubble = *h->emojiFx->gameObject().GetComponent<engine::ParticleSystemRenderer>();
    auto icon = [&](const char* id) { return engine::AssetRef<engine::Sprite>(id, &db); };
    struct Case {
        std::vector<const char*> sad;
        std::set<std::shared_ptr<engine::Texture>> shown;
    };
    const Case cases[] = {{{"sprites/emoji/Sad2"}, {sad2}},
                          {{"sprites/emoji/Sad1", "sprites/emoji/Sad2"}, {sad1}},
                          {{"sprites/emoji/Sad1", "sprites/emoji/Sad1", "sprites/emoji/Sad2"}, {sad1}},
                          {{"sprites/emoji/Sad2", "sprites/emoji/Sad1", "sprites/emoji/Sad2"}, {sad1, sad2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sad.size());
        faces->SadEmojiIcon.clear();
        for (const char* id : c.sad)
            faces->SadEmojiIcon.push_back(icon(id));
        std::set<std::shared_ptr<engine::Texture>> shown;
        for (int i = 0; i < 60; ++i) {
            h->ChangeEmoji(EmojiType::Sad);
            shown.insert(bubble.material().GetTexture("_MainTex"));
        }
        EXPECT_EQ(shown, c.shown);
    }
    h->ChangeEmoji(EmojiType::Happy);
    EXPECT_EQ(bubble.material().GetTexture("_MainTex"), happy);
}

// The bubble blinks on a period of 2 to 3 s: off after one period, back on after another,
// showing the sad face while a ragdoll lies near; it faces the camera every frame.
TEST_F(HostageAtPlay, TheBubbleBlinksOnItsPeriodShowsSadNearARagdollAndFacesTheCamera) {
    const auto sad1 = db.Load<engine::TextureAsset>("sprites/emoji/Sad1")->texture;
    const auto sad2 = db.Load<engine::TextureAsset>("sprites/emoji/Sad2")->texture;
    level.mainCamera->transform().SetRotation(engine::Quaternion::Euler({20, 30, 0}));
    BaseHostage* h = Hostage(kBoy, {0, 0, 0});
    ASSERT_NE(h, nullptr);
    GameObject* ragdoll = GameObject::Create("Ragdoll");
    ragdoll->SetLayer(13);
    ragdoll->transform().SetPosition({20, 0.5f, 0});
    ragdoll->AddComponent<engine::BoxCollider>();
    engine::ParticleSystem& fx = *h->emojiFx;
    // Frames (at 60 a second) at which the bubble stops and plays again.
    int stoppedAt = -1, playedAt = -1;
    for (int frame = 1; frame <= 60 * 7 && playedAt < 0; ++frame) {
        Step(1);
        if (stoppedAt < 0 && !fx.isEmitting())
            stoppedAt = frame;
        if (stoppedAt >= 0 && fx.isEmitting())
            playedAt = frame;
    }
    ASSERT_GE(stoppedAt, 0);
    ASSERT_GE(playedAt, 0);
    EXPECT_GE(stoppedAt, 119);
    EXPECT_LE(stoppedAt, 182);
    EXPECT_NEAR(playedAt - stoppedAt, stoppedAt, 2) << "both waits are the same period";
    EXPECT_TRUE(h->isSadEmoji);
    const auto face =
        h->emojiFx->gameObject().GetComponent<engine::ParticleSystemRenderer>()->material().GetTexture(
            "_MainTex");
    EXPECT_TRUE(face == sad1 || face == sad2);
    // Whichever of the bubble's two turners runs last, the bubble lies along the camera's view.
    const Vector3 forward = h->emojiFx->transform().forward();
    EXPECT_NEAR(std::abs(Vector3::Dot(forward, level.mainCamera->transform().forward())), 1.0f, 1e-4f);
}

} // namespace
