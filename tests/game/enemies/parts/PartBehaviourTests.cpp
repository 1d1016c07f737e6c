// What monsters throw and drop, and the small animators, doing their work headless: real
// physics, tweens and the object pool over the shipped templates.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/combat/destruction/BrokenBuilding.h"
#include "game/enemies/hostages/BaseHostage.h"
#include "game/enemies/parts/Armor.h"
#include "game/enemies/parts/AutoScrollUV.h"
#include "game/enemies/parts/CoinRagdoll.h"
#include "game/enemies/parts/CoinTextUI.h"
#include "game/enemies/parts/EnemyCoin.h"
#include "game/enemies/parts/MaterialValueModifier.h"
#include "game/enemies/parts/PresetPositioner.h"
#include "game/enemies/parts/Spinner.h"
#include "game/enemies/parts/ThrownObject.h"
#include "tests/game/enemies/parts/PartsWorld.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr const char* kRock = "prefabs/thrown/Rock";
constexpr const char* kBurst = "prefabs/effects/ThrownBurst";

class PartsAtPlay : public ThrownWorld {
protected:
    // A copy made by the pool, as monsters get their toys and coins.
    GameObject* Pooled(const std::string& id, const Vector3& at = {}) {
        const engine::Prefab* p = Load(id);
        return p ? SimplePool::Spawn(PoolTemplate(p), at, Quaternion::identity()) : nullptr;
    }
    int Parked(const std::string& id) { return SimplePool::GetStackCount(PoolTemplate(Load(id))); }
    // The burst copies the pool has made so far, parked or not.
    std::vector<GameObject*> Bursts() {
        std::vector<GameObject*> found;
        for (GameObject* root : engine.scenes().GetActiveScene()->GetRootGameObjects())
            if (root->name.rfind("ThrownBurst", 0) == 0 && root->name.rfind("ThrownBurstBomb", 0) != 0)
                found.push_back(root);
        return found;
    }
    GameObject* Box(const char* name, int layer, const Vector3& at, const Vector3& size, bool kinematicBody) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(at);
        if (kinematicBody)
            go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }
};

// Within its reach, even held still in the thrower's hand, a toy marks hostages for death and
// swaps intact blocks for their broken buildings; beyond it nothing happens.
TEST_F(PartsAtPlay, AToyStillInTheHandMarksHostagesAndBreaksBlocksWithinItsReach) {
    GameObject* toy = Pooled(kRock, {0, 5, 0});
    ASSERT_NE(toy, nullptr);
    const float reach = toy->GetComponent<ThrownObject>()->radius;
    auto hostageAt = [&](float x) {
        GameObject* root = GameObject::Create("Hostage");
        BaseHostage* h = root->AddComponent<BaseHostage>();
        GameObject* volume = Box("Volume", ThrownObject::kHostageLayer, {x, 5, 0}, {0.4f, 0.4f, 0.4f}, false);
        volume->transform().SetParent(&root->transform());
        return h;
    };
    BaseHostage* near = hostageAt(reach - 0.1f);
    BaseHostage* far = hostageAt(reach + 0.5f);
    GameObject* building = GameObject::Create("Building");
    GameObject* block =
        Box("Block", ThrownObject::kBlockLayer, {0, 5, reach - 0.1f}, {0.4f, 0.4f, 0.4f}, false);
    block->transform().SetParent(&building->transform());
    GameObject* broken = GameObject::Create("Broken", &building->transform());
    broken->SetActive(false);
    Step(2);
    EXPECT_TRUE(near->IsBoom);
    EXPECT_FALSE(far->IsBoom);
    EXPECT_FALSE(block->activeSelf());
    EXPECT_TRUE(broken->activeSelf());
    EXPECT_TRUE(toy->activeSelf()) << "held, it touches nothing and stays out";
}

// The first solid contact bursts the toy where it hit, the burst turned to the surface, and
// the toy goes back to the pool; the burst follows 0.7 s later. A toy spawned again is re-armed.
// Its reach volume is switched off here: being the larger, it would report the slope first.
TEST_F(PartsAtPlay, TheFirstContactBurstsTheToyAlongTheSurfaceAndBothReturnToThePool) {
    GameObject* slope = Box("Slope", 8, {0, -0.5f, 0}, {30, 1, 30}, false);
    slope->transform().SetRotation(Quaternion::Euler({0, 0, 20}));
    GameObject* toy = Pooled(kRock, {0, 2, 0});
    ASSERT_NE(toy, nullptr);
    auto* thrown = toy->GetComponent<ThrownObject>();
    toy->transform().Find("Reach")->gameObject().SetActive(false);
    thrown->_thrownObjRigid->SetIsKinematic(false);
    int frames = 0;
    while (toy->activeSelf() && frames < 200) {
        Step(1);
        ++frames;
    }
    ASSERT_FALSE(toy->activeSelf()) << "never landed";
    EXPECT_EQ(Parked(kRock), 1);
    EXPECT_TRUE(thrown->_thrownObjRigid->isKinematic());
    EXPECT_EQ(thrown->_thrownObjRigid->velocity(), Vector3::zero());
    const auto bursts = Bursts();
    ASSERT_EQ(bursts.size(), 1u);
    GameObject* burst = bursts.front();
    EXPECT_TRUE(burst->activeSelf());
    const Vector3 up = burst->transform().up(), normal = slope->transform().up();
    EXPECT_GT(Vector3::Dot(up, normal), 0.999f) << "the burst opens away from the surface";
    EXPECT_LT(
        std::abs(Vector3::Dot(burst->transform().position() - slope->transform().position(), normal) - 0.5f),
        0.05f)
        << "it sits where the toy touched";
    Step(30); // 0.6 s
    EXPECT_TRUE(burst->activeSelf());
    Step(6);
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_EQ(Parked(kBurst), 1);

    GameObject* again = Pooled(kRock, {5, 5, 0});
    EXPECT_EQ(again, toy) << "the pool hands the same toy back";
    EXPECT_TRUE(thrown->m_isCollision && thrown->m_isTrigger);
    toy->transform().Find("Reach")->gameObject().SetActive(true);
}

// A toy whose reach touches a brick bursts at its own place, unrotated, and goes back to the
// pool; its trigger reaction is spent for that life.
TEST_F(PartsAtPlay, ATriggerContactBurstsOnceAtTheToyAndReturnsIt) {
    GameObject* building = GameObject::Create("BrokenBuilding");
    building->AddComponent<BrokenBuilding>();
    GameObject* section = GameObject::Create("Section", &building->transform());
    GameObject* brick = Box("Brick7", ThrownObject::kBrickLayer, {0, 1, 0}, {0.5f, 0.5f, 0.5f}, true);
    brick->transform().SetParent(&section->transform());
    GameObject* toy = Pooled(kRock, {3, 1, 0});
    ASSERT_NE(toy, nullptr);
    auto* thrown = toy->GetComponent<ThrownObject>();
    toy->transform().SetRotation(Quaternion::Euler({0, 40, 0}));
    Step(2);
    EXPECT_TRUE(toy->activeSelf());
    // Still kinematic, as carried: only the trigger can report the brick.
    toy->transform().SetPosition({0.58f, 1, 0});
    Step(2);
    EXPECT_FALSE(toy->activeSelf());
    EXPECT_FALSE(thrown->m_isTrigger);
    EXPECT_TRUE(thrown->m_isCollision) << "a trigger contact spends only the trigger reaction";
    const auto bursts = Bursts();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_LT(Vector3::Distance(bursts.front()->transform().position(), {0.58f, 1, 0}), 1e-4f);
    EXPECT_EQ(bursts.front()->transform().rotation(), Quaternion::identity());
    // Another contact in the same life does nothing.
    thrown->OnTriggerEnter(*brick->GetComponent<engine::Collider>());
    EXPECT_EQ(Bursts().size(), 1u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Each time the broken plate appears its fragments fly off, then shrink for 1 s after a wait
// of 1 or 2 s and vanish; a plate spawned again from the pool bursts whole once more.
TEST_F(PartsAtPlay, ArmourFragmentsFlyThenShrinkAndVanishTwoOrThreeSecondsLater) {
    GameObject* ground = Box("Ground", 8, {0, -0.5f, 0}, {60, 1, 60}, false);
    (void)ground;
    GameObject* plate = Pooled("prefabs/armor/BrokenPlateFront", {0, 1.5f, 0});
    ASSERT_NE(plate, nullptr);
    auto* armor = plate->GetComponent<Armor>();
    ASSERT_NE(armor, nullptr);
    std::vector<Vector3> scales;
    for (const auto& piece : armor->brokenPieceList)
        scales.push_back(piece->transform().localScale());
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE("life " + std::to_string(life));
        Step(2);
        for (std::size_t i = 0; i < armor->brokenPieceList.size(); ++i) {
            GameObject& piece = *armor->brokenPieceList[i];
            EXPECT_TRUE(piece.activeSelf());
            EXPECT_FALSE(piece.GetComponent<engine::Rigidbody>()->isKinematic());
            EXPECT_GT(piece.GetComponent<engine::Rigidbody>()->velocity().magnitude(), 1.0f) << "burst away";
            EXPECT_EQ(piece.transform().localScale(), scales[i]);
        }
        // Frame by frame, when each fragment goes.
        std::vector<int> goneAt(armor->brokenPieceList.size(), -1);
        for (int frame = 2; frame <= 170; ++frame) {
            Step(1);
            for (std::size_t i = 0; i < goneAt.size(); ++i)
                if (goneAt[i] < 0 && !armor->brokenPieceList[i]->activeSelf())
                    goneAt[i] = frame;
        }
        for (std::size_t i = 0; i < goneAt.size(); ++i) {
            const bool afterTwo = std::abs(goneAt[i] - 100) <= 2, afterThree = std::abs(goneAt[i] - 150) <= 2;
            EXPECT_TRUE(afterTwo || afterThree) << "fragment " << i << " went at frame " << goneAt[i];
            EXPECT_NEAR(armor->brokenPieceList[i]->transform().localScale().x, Armor::kShrunkScale, 1e-4f);
        }
        plate->SetActive(false);
        plate->transform().SetPosition({0, 1.5f, 0});
        plate->SetActive(true);
    }
}

// Coins scatter within 6 around the effect, wait kinematic, fall apart on the drop, and all go
// back to the pool on the clear.
TEST_F(PartsAtPlay, CoinsScatterAroundTheEffectDropApartAndClearBackToThePool) {
    GameObject* fx = Spawn("prefabs/effects/CoinFx", {4, 10, 2});
    ASSERT_NE(fx, nullptr);
    auto* coins = fx->GetComponent<CoinRagdoll>();
    coins->GeneratingCoin(6);
    ASSERT_EQ(coins->coinList.size(), 6u);
    EXPECT_EQ(coins->_coin.get(), coins->coinList.back().get());
    for (const auto& coin : coins->coinList) {
        EXPECT_LE(Vector3::Distance(coin->transform().position(), {4, 10, 2}), CoinRagdoll::kScatterRadius);
        EXPECT_TRUE(coin->GetComponent<EnemyCoin>()->CoinRb->isKinematic());
    }
    Step(5);
    coins->DropCoin();
    Step(1);
    for (const auto& coin : coins->coinList)
        EXPECT_FALSE(coin->GetComponent<EnemyCoin>()->CoinRb->isKinematic());
    Step(10);
    for (const auto& coin : coins->coinList)
        EXPECT_LT(coin->transform().position().y, 10.0f + CoinRagdoll::kScatterRadius - 0.01f) << "falling";
    coins->ClearingCoin();
    EXPECT_TRUE(coins->coinList.empty());
    EXPECT_EQ(Parked("prefabs/coins/Coin"), 6);
}

// A coin turns 2 degrees a physics step; landing on the ground it shows its text, which rises
// to a whole height from 5 to 14 and fades out over 2 s, then returns to the pool, opaque and at
// height 0 again for its next use.
TEST_F(PartsAtPlay, ALandedCoinShowsItsTextWhichRisesFadesAndReturnsToThePool) {
    Box("Ground", EnemyCoin::kGroundLayer, {0, -0.5f, 0}, {30, 1, 30}, false);
    GameObject* coin = Pooled("prefabs/coins/Coin", {0, 1.5f, 0});
    ASSERT_NE(coin, nullptr);
    // The coin's own turn, without the template's spinner.
    engine::Object::DestroyImmediate(coin->GetComponent<Spinner>());
    coin->GetComponent<EnemyCoin>()->CoinRb->SetIsKinematic(false);
    coin->GetComponent<EnemyCoin>()->CoinRb->SetAngularVelocity({});
    CoinTextUI* text = nullptr;
    int frames = 0;
    for (; !text && frames < 150; ++frames) {
        const float before = coin->transform().eulerAngles().y;
        Step(1);
        if (frames < 5) {
            EXPECT_NEAR(std::fmod(coin->transform().eulerAngles().y - before + 360.0f, 360.0f), 2.0f, 0.05f);
        }
        for (GameObject* root : engine.scenes().GetActiveScene()->GetRootGameObjects())
            if (auto* ui = root->activeSelf() ? root->GetComponent<CoinTextUI>() : nullptr)
                text = ui;
    }
    ASSERT_NE(text, nullptr) << "no text after the landing";
    EXPECT_LT(Vector3::Distance(text->transform().position(), coin->transform().position()), 0.5f);
    engine::TextMesh& label = *text->coinTxt;
    Step(50); // 1 s
    EXPECT_GT(label.transform().localPosition().y, 2.0f);
    EXPECT_GT(label.color.a, 0.0f);
    EXPECT_LT(label.color.a, 1.0f);
    Step(51);
    EXPECT_FALSE(text->gameObject().activeSelf()) << "back in the pool once faded";
    EXPECT_GE(Parked("prefabs/coins/CoinText"), 1);
    EXPECT_EQ(label.color.a, 1.0f);
    EXPECT_EQ(label.transform().localPosition().y, 0.0f);

    // The heights drawn are whole numbers from 5 to 14.
    std::set<int> heights;
    for (int i = 0; i < 60; ++i) {
        GameObject* again = Pooled("prefabs/coins/CoinText");
        ASSERT_NE(again, nullptr);
        CoinTextUI& ui = *again->GetComponent<CoinTextUI>();
        ui.AnimatingForText();
        Step(99);
        const float y = ui.coinTxt->transform().localPosition().y;
        EXPECT_NEAR(y, std::round(y), 0.01f);
        heights.insert(static_cast<int>(std::round(y)));
        Step(2);
        EXPECT_FALSE(again->activeSelf());
    }
    EXPECT_GE(*heights.begin(), CoinTextUI::kLowest);
    EXPECT_LE(*heights.rbegin(), CoinTextUI::kHighest);
    EXPECT_GE(heights.size(), 7u) << "the draw covers the range";
}

// The small animators' numbers: a value stepping 0.1 a frame between 0 and 1 turns at a bound
// every 10 frames; a texture scrolls by its speed each second; a spinner turns by its speed.
TEST_F(PartsAtPlay, MaterialValueBouncesEveryTenFramesTextureScrollsAndSpinnerTurns) {
    GameObject* go = GameObject::Create("Props");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto shared = std::make_shared<engine::Material>();
    shared->SetFloat("_Glow", 0.35f);
    renderer->SetSharedMaterials({std::make_shared<engine::Material>(), shared});
    auto* bounce = go->AddComponent<MaterialValueModifier>();
    bounce->targetMaterialSlot = 1;
    bounce->propertyName = "_Glow";
    bounce->valueMin = 0;
    bounce->valueMax = 1;
    auto* scroll = go->AddComponent<AutoScrollUV>();
    scroll->targetMaterialSlot = 1;
    scroll->scrollSpeed = {0.5f, -0.25f};
    GameObject* spun = GameObject::Create("Spun");
    spun->AddComponent<Spinner>();

    std::vector<float> values;
    for (int frame = 0; frame < 50; ++frame) {
        Step(1);
        values.push_back(renderer->materials()[1]->GetFloat("_Glow"));
    }
    EXPECT_NEAR(values.front(), 0.45f, 1e-4f) << "starts from the material's own value";
    // Frames at which the value turns back, each at a bound.
    std::vector<int> turns;
    for (int i = 1; i + 1 < static_cast<int>(values.size()); ++i)
        if ((values[i] - values[i - 1]) * (values[i + 1] - values[i]) < 0) {
            turns.push_back(i);
            EXPECT_TRUE(std::abs(values[i]) < 1e-4f || std::abs(values[i] - 1) < 1e-4f) << values[i];
        }
    ASSERT_GE(turns.size(), 4u);
    for (std::size_t i = 1; i < turns.size(); ++i)
        EXPECT_NEAR(turns[i] - turns[i - 1], 10, 1);
    for (float v : values) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    EXPECT_EQ(shared->GetFloat("_Glow"), 0.35f) << "the renderer's own instance changes, not the shared one";

    const engine::Vector2 offset = renderer->materials()[1]->GetTextureOffset("_MainTex");
    EXPECT_NEAR(offset.x, 0.5f, 1e-3f);
    EXPECT_NEAR(offset.y, -0.25f, 1e-3f);
    EXPECT_NEAR(spun->transform().eulerAngles().y, 120.0f, 0.1f);
}

// Preset placement stores and restores the pose, in the parent's space or the world's, and
// restores on enabling only when allowed to.
TEST_F(PartsAtPlay, PresetPlacementRestoresTheStoredPoseLocallyOrInTheWorld) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler({0, 90, 0}));
    for (bool locally : {true, false}) {
        SCOPED_TRACE(locally ? "locally" : "in the world");
        GameObject* go = GameObject::Create("Placed", &parent->transform());
        auto* preset = go->AddComponent<PresetPositioner>();
        preset->isLocally = locally;
        go->transform().SetLocalPosition({1, 2, 3});
        go->transform().SetLocalRotation(Quaternion::Euler({0, 30, 0}));
        go->transform().SetLocalScale({2, 2, 2});
        preset->SetPosition();
        const Vector3 world = go->transform().position();
        EXPECT_EQ(preset->presetPosition, locally ? Vector3(1, 2, 3) : world);

        go->transform().SetLocalPosition({0, 0, 0});
        go->transform().SetLocalScale({1, 1, 1});
        go->SetActive(false);
        go->SetActive(true);
        EXPECT_EQ(go->transform().localPosition(), Vector3(0, 0, 0)) << "canSet is off";
        preset->canSet = true;
        go->SetActive(false);
        go->SetActive(true);
        EXPECT_LT(Vector3::Distance(go->transform().position(), world), 1e-4f);
        EXPECT_EQ(go->transform().localScale(), Vector3(2, 2, 2));
        EXPECT_NEAR(go->transform().localEulerAngles().y, 30.0f, 0.01f);
    }
}

} // namespace
