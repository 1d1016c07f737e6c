// What the fourteen kinds change in the monster: clip sets, the kinds whose pose ignores normal
// bullets, the horned kinds' start-up and death, the flyers' bombs, the coin payer, the armour,
// the Titan's paint, the Bunny's cymbal and the Green's x-ray; and the health bar's facing.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "game/data/DataLevel.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/enemies/monsters/Baby.h"
#include "game/enemies/monsters/Bunny.h"
#include "game/enemies/monsters/CoinFuzzo.h"
#include "game/enemies/monsters/FlyFuzzo.h"
#include "game/enemies/monsters/HeathBar.h"
#include "game/enemies/monsters/MonsterTemplateRules.h"
#include "game/enemies/monsters/Titan.h"
#include "tests/game/enemies/monsters/MonsterStage.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Vector3;

// Adds to the shared stage a setting where play has not begun, plus a way to count spawned objects
// in the scene.
class MonsterVariantTest : public MonsterStage {
protected:
    // Play is off from the start, so whatever waits for it stays idle until a test turns it on, as
    // the bomb test does.
    MonsterVariantTest() { game->startGame = false; }

    // Counts root objects that are switched on and whose name begins with the prefix, so copies
    // with a suffix count too. One that is left in the scene but inactive does not, which is how a
    // returned effect drops out of the count.
    int ActiveRootsNamed(const std::string& prefix) {
        int count = 0;
        for (engine::GameObject* root :
             engine::SceneManager::Instance().GetActiveScene()->GetRootGameObjects())
            count += root->activeSelf() && root->name.rfind(prefix, 0) == 0;
        return count;
    }
};

TEST_F(MonsterVariantTest, EachKindPlaysItsOwnClipSetOrThePlayersSharedOne) {
    engine::GameObject* data = engine::GameObject::Create("Data");
    auto* shared = data->AddComponent<PlayerDataManager>();
    shared->DataBrokenAnim = engine::AssetRef<DataBrokenAnim>("data/DataBrokenAnim", &world.db);
    // The shared set has to be in place before the first tick, when each monster chooses between
    // it and its own.
    game->playerData = shared;
    // Kinds missing from this map are the ones expected to fall back on the shared set.
    const std::map<std::string, std::string> own = {
        {"Baby", "Baby"},     {"Titan", "Titan"}, {"Green", "Green"}, {"Orange", "Orange"},
        {"Purple", "Purple"}, {"Blue", "Blue"},   {"Mommy", "Mommy"}, {"Bunny", "Bunny"}};
    for (const std::string& cls : MonsterTemplateRules::Classes()) {
        SCOPED_TRACE(cls);
        BaseEnemy* m = Make(cls);
        // Something else first, so the start-up has to choose.
        m->dataBrokenAnim = engine::AssetRef<DataBrokenAnim>("data/DataBrokenAnimMommy", &world.db);
        // The first tick runs the start-up, which must replace the clip set put in just above.
        world.Tick(1);
        const auto it = own.find(cls);
        EXPECT_EQ(m->dataBrokenAnim.id(),
                  it == own.end() ? "data/DataBrokenAnim" : "data/DataBrokenAnim" + it->second);
        ASSERT_NE(m->animOverrideController, nullptr);
        EXPECT_EQ(m->enemyAnimator->runtimeAnimatorController(), m->animOverrideController.get());
        // One entry for each of the eleven muscles the template tests count.
        EXPECT_EQ(m->EnemyBodies.size(), 11u);
        ASSERT_NE(m->checkDieCollider.get(), nullptr);
        EXPECT_FALSE(m->checkDieCollider->enabled());
        for (const auto& r : m->renderers)
            for (const auto& mat : r->sharedMaterials())
                EXPECT_EQ(mat->shaderName(), "MossHeron/Standard (XRay)") << r->gameObject().name;
    }
}

TEST_F(MonsterVariantTest, GreenOrangeAndPurpleKeepTheirPoseButLoseHealthAndLimbs) {
    game->enemyAmount = 2;
    // Fuzzo is the control: the same hit must let its ragdoll go while the other three stay
    // kinematic.
    for (const char* cls : {"Green", "Orange", "Purple", "Fuzzo"}) {
        SCOPED_TRACE(cls);
        const bool keepsPose = std::string(cls) != "Fuzzo";
        BaseEnemy* m = Make(cls);
        m->SelectDestroy(DestroySelection::PART);
        world.Tick(1);
        EXPECT_EQ(m->IsTakeEffectBullet, !keepsPose);
        m->TakeDamage(20, "LeftArm");
        // Full health is 100 and an arm hit is not scaled, so 20 damage leaves 80 for every kind,
        // whether it keeps its pose or not.
        EXPECT_FLOAT_EQ(m->HeathPoint, 80);
        EXPECT_TRUE(m->leftArmPartList.empty());
        EXPECT_EQ(m->puppet->mode, keepsPose ? engine::PuppetMode::Kinematic : engine::PuppetMode::Active);
        EXPECT_FLOAT_EQ(m->puppet->pinWeight, keepsPose ? 1 : 0);
    }
}

TEST_F(MonsterVariantTest, TheHornedKindsIgnoreTheDestroyBodyFlagShowTheirHornAndKeepTheirBurstCentre) {
    // Three monsters die in the loop, one per kind, so 5 must come down to 2 at the end.
    game->enemyAmount = 5;
    for (const char* cls : {"Baby", "FlyBaby", "Fuzzo"}) {
        SCOPED_TRACE(cls);
        const bool horned = std::string(cls) != "Fuzzo";
        BaseEnemy* m = Make(cls);
        world.Tick(1);
        m->SetDestroyBody();
        EXPECT_EQ(m->isDestroyBody, !horned);
        if (horned) {
            // Start-up appends the horn after the model's own renderers, so it is looked for at
            // the back of the list and only after the tick.
            const auto* horn = m->renderers.back().get();
            ASSERT_NE(horn, nullptr);
            EXPECT_EQ(horn->gameObject().name, "Horn");
            EXPECT_EQ(horn->sharedMaterial()->shaderName(), "MossHeron/Standard (XRay)");
        }
        m->CheckToDie();
        // Runs just past five seconds, by which time an ordinary monster's burst centre has been
        // switched off and a horned one's must still be on.
        Seconds(5.2f);
        EXPECT_EQ(m->centerExplosion->activeSelf(), horned);
        EXPECT_TRUE(m->IsDieState);
    }
    EXPECT_EQ(game->enemyAmount, 2);
}

TEST_F(MonsterVariantTest, GreenPutsTheXRayOnItsFirstMaterialSlotOnly) {
    auto* m = Make("Green");
    auto* r = m->modelEnemy->GetComponentInChildren<engine::MeshRenderer>();
    auto plain = std::make_shared<engine::Material>("Standard");
    // Has to happen before the first tick, because that is when the shader is put on. The second
    // slot gets a plain material to show that it is left alone.
    r->SetSharedMaterials({r->sharedMaterial(), plain});
    world.Tick(1);
    EXPECT_EQ(r->sharedMaterials()[0]->shaderName(), "MossHeron/Standard (XRay)");
    EXPECT_EQ(r->sharedMaterials()[1]->shaderName(), "Standard");
    EXPECT_FLOAT_EQ(r->sharedMaterials()[0]->GetFloat("_XRayIntensity"), 3);
}

TEST_F(MonsterVariantTest, ATitanKeepsItsEditorPaintUpToLevelTwentyAndDrawsOnePaintAbove) {
    DataLevel level;
    // The level is read through this pointer, so it has to be set before the Titan's first tick.
    game->progress = &level;
    // Finds the colour of each material by comparing its main texture with the three lists and
    // keeping the index that matches. A material matching none is left out, so a size of 3 means
    // face, body and limbs were all recognised.
    auto paintOf = [](Titan& t) {
        std::map<std::string, int> found; // material → colour index
        for (const auto& r : t.renderers)
            for (const auto& mat : r->sharedMaterials())
                for (const auto* list : {&t.bodyTextureDic, &t.faceTextureDic, &t.limbTextureDic})
                    for (std::size_t i = 0; i < list->size(); ++i)
                        if (mat->GetTexture("_MainTex") == (*list)[i].get()->texture)
                            found[mat->name] = static_cast<int>(i);
        return found;
    };
    level.level = 20;
    auto* editor = Make<Titan>("Titan");
    // Violet is not the template's default Red, so its index 2 in the result shows that the value
    // set on the monster was used.
    editor->titanColor = TitanColor::Violet;
    world.Tick(1);
    const auto authored = paintOf(*editor);
    EXPECT_EQ(authored.size(), 3u);
    for (const auto& [name, colour] : authored)
        EXPECT_EQ(colour, 2) << name;
    EXPECT_EQ(editor->dataBrokenAnim.id(), "data/DataBrokenAnimTitan");

    // One above the limit, so the two halves of the test sit on either side of the boundary.
    level.level = 21;
    std::map<int, int> drawn;
    for (int i = 0; i < 12; ++i) {
        auto* t = Make<Titan>("Titan", {static_cast<float>(3 * i), 0, 0});
        world.Tick(1);
        const auto paint = paintOf(*t);
        ASSERT_EQ(paint.size(), 3u);
        // All entries are compared with the first, which fails if the parts were drawn separately
        // and came out different.
        for (const auto& [name, colour] : paint)
            EXPECT_EQ(colour, paint.begin()->second) << "one draw for face, body and limbs";
        ++drawn[paint.begin()->second];
    }
    // Twelve draws make a chance failure very unlikely: with three equally likely colours, all
    // twelve agree about once in 177147 runs.
    EXPECT_GT(drawn.size(), 1u);
}

TEST_F(MonsterVariantTest, ACoinFuzzoPaysFiftyCoinsOnceAndItsEffectGoesBackFiveSecondsLater) {
    // Declared before the application context, so it is destroyed after it and the directory
    // outlives the preferences opened inside.
    TempDir dir;
    engine::ApplicationContext app(engine::Prefs::Open(dir.path() / "prefs.db"),
                                   engine::AppPaths{dir.path(), dir.path(), dir.path()});
    engine::GameObject* data = engine::GameObject::Create("Data");
    Profile wallet(data->AddComponent<PlayerDataManager>());
    game->wallet = &wallet;
    game->enemyAmount = 2;
    auto* m = Make<CoinFuzzo>("CoinFuzzo");
    world.Tick(1);
    const int before = wallet.GetGold();
    const std::string fx = m->coinFxTemplate.get()->rootName();
    m->TakeDamage(100, "Spine");
    // A second push towards death after the fatal damage; the balance must still rise by 50 and
    // not 100.
    m->CheckToDie();
    EXPECT_EQ(wallet.GetGold(), before + 50);
    EXPECT_EQ(ActiveRootsNamed(fx), 1);
    // The checks at 4.9 and 5.1 seconds bracket the five-second limit without depending on the
    // exact frame.
    Seconds(4.9f);
    EXPECT_EQ(ActiveRootsNamed(fx), 1);
    Seconds(0.2f);
    EXPECT_EQ(ActiveRootsNamed(fx), 0);
}

TEST_F(MonsterVariantTest, AFlyerDropsABombEveryThreeSecondsOfPlayUntilItDies) {
    game->enemyAmount = 2;
    auto* m = Make<FlyFuzzo>("FlyFuzzo");
    const std::string bomb = m->boomTemplate.get()->rootName();
    world.Tick(1);
    Seconds(1);
    EXPECT_TRUE(m->_isDropBoom); // nothing before play
    // The countdown begins here and not at spawn, so the second already waited does not count
    // towards the first bomb.
    game->startGame = true;
    // At 2.9 seconds the timer is running, so the flag is down but no bomb exists. The first is
    // seen at 3.1 and the second at 6.1.
    Seconds(2.9f);
    EXPECT_FALSE(m->_isDropBoom);
    EXPECT_EQ(ActiveRootsNamed(bomb), 0);
    Seconds(0.2f);
    EXPECT_EQ(ActiveRootsNamed(bomb), 1);
    Seconds(3);
    EXPECT_EQ(ActiveRootsNamed(bomb), 2);
    m->TakeDamage(100, "Spine");
    // Longer than one interval, so a timer that survived the death would show up as a third bomb.
    Seconds(4);
    EXPECT_EQ(ActiveRootsNamed(bomb), 2);
}

TEST_F(MonsterVariantTest, ABunnyDropsItsCymbalAtTheFirstThrowForGood) {
    auto* m = Make<Bunny>("Bunny");
    m->SetUpThrowTarget(Points({{0, 0, 10}}));
    world.Tick(1);
    ASSERT_NE(m->cymbal.get(), nullptr);
    EXPECT_TRUE(m->cymbal->activeSelf());
    m->ThrowingObject();
    EXPECT_FALSE(m->cymbal->activeSelf());
    Seconds(1);
    // The second throw, a second later, shows that the cymbal is not brought back in between.
    m->ThrowingObject();
    EXPECT_FALSE(m->cymbal->activeSelf());
}

TEST_F(MonsterVariantTest, OnlyAnArmoredMonstersFlyingPiecesBreakTheirArmour) {
    game->enemyAmount = 3;
    for (const char* cls : {"ArmorFuzzo", "Fuzzo"}) {
        SCOPED_TRACE(cls);
        // The log is shared by both rounds, so it is emptied to keep the first kind's messages out
        // of the second count.
        log.clear();
        BaseEnemy* m = Make(cls);
        world.Tick(1);
        m->CheckToDie();
        EXPECT_EQ(Count("DestroyBreakingArmor"), std::string(cls) == "ArmorFuzzo" ? 2 : 0);
    }
}

TEST_F(MonsterVariantTest, TheHealthBarFacesAwayFromTheMainCameraLikeAScreen) {
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->transform().SetEulerAngles({20, 130, 0});
    game->mainCamera = eye->AddComponent<engine::Camera>();
    BaseEnemy* m = Make("Fuzzo");
    // The bar is hidden in the template, so it is switched on before the ticks that turn it.
    m->hpBar->SetActive(true);
    world.Tick(2);
    const Vector3 facing = m->hpBar->transform().forward();
    // Opposite unit vectors add up to zero, so a near-zero length means the bar's forward points
    // exactly against the camera's.
    EXPECT_LT((facing + eye->transform().forward()).magnitude(), 1e-4f);
}

} // namespace
