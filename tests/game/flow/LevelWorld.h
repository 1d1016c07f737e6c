/*
 * Test fixture that writes small JSON assets into a temporary folder, then runs a SpineWorld whose
 * scenes are filled from them. A test sets the public fields, calls Start, and reaches the running
 * game through the accessors. Start passes two hooks to SpineWorld: one adds the template store
 * and popup to the game scene, the other fills each level scene as it is built. Error messages
 * logged along the way collect in errors. The accessors dereference the world, so they need a
 * successful Start first.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/data/DataRegistration.h"
#include "game/enemies/EnemyRegistration.h"
#include "game/enemies/hostages/BaseHostage.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/flow/level/DataMapTranform.h"
#include "game/flow/level/PopupPulseAnimation.h"
#include "game/flow/pool/PrefabStorage.h"
#include "tests/game/flow/SpineWorld.h"

// The game spine plus what a level scene is made of: monster, hostage and building templates
// in a content folder, a spawn layout per theme, the template store with a skybox per theme,
// the monster icons and the top bar's warning popup.
class LevelWorld : public ::testing::Test {
protected:
    // Sizes of every layout a level scene gets.
    struct Layout {
        int enemyNodes = 8;
        int hostageNodes = 8;
        int buildingNodes = 26;
        int enemyTargets = 8;
        int hostageTargets = 3;
        int buildingNodesOffset = 0;
    };

    LevelWorld() : db(content.path(), registry) {
        RegisterEnemyComponents(registry);
        RegisterDataComponents(registry);
        engine::Sprite::RegisterKind(db);
        // The kinds with the flags their shipped templates carry.
        const std::set<std::string> neverThrow{"Baby",  "FlyFuzzo", "FlyBaby", "FlyBunny", "Titan",
                                               "Mommy", "Green",    "Purple",  "Orange"};
        const std::set<std::string> whole{"Baby", "FlyBaby", "Green", "Purple", "Orange"};
        // Each kind becomes its own prefab file with the flags spelled as JSON booleans; Baby, for
        // instance, is in both sets and gets true twice, while Fuzzo gets false twice.
        for (const std::string kind :
             {"Fuzzo", "FlyFuzzo", "FlyBaby", "FlyBunny", "Baby", "Titan", "Green", "Orange", "Purple",
              "Blue", "Mommy", "Bunny", "CoinFuzzo", "ArmorFuzzo"}) {
            const auto flag = [](bool on) { return on ? std::string("true") : std::string("false"); };
            // The monster component sits on a child, as on a real rig.
            Write("prefabs/" + kind + ".prefab.json",
                  R"({"name": ")" + kind + R"(", "children": [{"name": "Body", "components": [{"type": ")" +
                      kind + R"(", "neverThrows": )" + flag(neverThrow.count(kind) > 0) +
                      R"(, "breaksOnlyWhole": )" + flag(whole.count(kind) > 0) + "}]}]}");
        }
        Write("prefabs/Hostage.prefab.json",
              R"({"name": "Hostage", "components": [{"type": "BaseHostage"}]})");
        Write("prefabs/Building.prefab.json", R"({"name": "Building"})");
        // Widths run 40, 41, 42, so a test can tell from a sprite's size which icon was picked.
        for (int i = 0; i < 3; ++i)
            Write("sprites/Icon" + std::to_string(i) + ".sprite.json",
                  R"({"texture": "t", "rect": [0, 0, )" + std::to_string(40 + i) + ", 30]}");
        Write(
            "data/Icons.asset.json",
            R"({"type": "DataTypeEnemyIcon", "DataEnemyIconList": ["sprites/Icon0", "sprites/Icon1", "sprites/Icon2"]})");
        // The sink captures this and appends to errors, so it must be removed before the fixture's
        // members are destroyed.
        engine::Debug::SetSink([this](int level, std::string_view m) {
            if (level == engine::Debug::LevelError)
                errors.emplace_back(m);
        });
    }
    // The world goes first, while the sink and the assets still exist, so errors logged during its
    // teardown still have a valid list to land in. The log switch is global to the tests and is
    // put back on for the next one.
    ~LevelWorld() override {
        world.reset();
        engine::Debug::SetSink(nullptr);
        engine::Debug::SetLogEnabled(true);
    }

    // Creates parent folders as needed and replaces a file of the same name. The temporary stream
    // closes at the end of the statement, so the text is on disk when the call returns.
    void Write(const std::string& file, const std::string& text) {
        const auto path = content.path() / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    engine::AssetRef<engine::Prefab> Template(const std::string& name) {
        return engine::AssetRef<engine::Prefab>("prefabs/" + name, &db);
    }

    // Starts the game with the record at `level` and waits for that level's lobby.
    SpineWorld& Start(int level) {
        // The old world must be gone before the next is made: assigning the new pointer alone
        // would build the second world while the first was still alive, with both behind the same
        // GameManager::Instance(). dataDir stays, so a second Start opens the same preference
        // store.
        world.reset();
        SpineWorld::Options o;
        // The two counts are copied here, so changing them later has no effect until the next
        // Start. BuildLevel instead reads topic, sizes and the other level fields whenever a level
        // scene is built, so Reload picks those up.
        o.enemies = authoredEnemies;
        o.hostages = authoredHostages;
        o.extendGameScene = [this](engine::GameObject& root, UiController& ui) { BuildGameExtras(root, ui); };
        o.extendLevelScene = [this](engine::Scene&, LevelManager& lm) { BuildLevel(lm); };
        world = std::make_unique<SpineWorld>(o, dataDir.path());
        // Set after the world is built, because the game scene loads in its constructor and could
        // leave logging off, which would keep errors empty.
        engine::Debug::SetLogEnabled(true);
        // The game scene exists by now but no frame has been ticked; the level number has to be in
        // the record before StepUntilLobby starts ticking.
        world->gm()->DataLevel().level = level;
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(world->StepUntilLobby());
        return *world;
    }
    // Loads the same level again (its scene is replaced).
    void Reload() {
        world->gm()->LoadLevel();
        ASSERT_TRUE(world->StepUntilLobby());
    }

    engine::Scene* ActiveScene() { return world->engine().scenes().GetActiveScene(); }
    LevelManager& lm() { return *world->level(); }
    UiTop& top() { return *world->ui()->UiTop; }
    engine::Image& popup() { return *top().WarningPopup; }
    engine::Image& icon() {
        // Relies on the icon being the popup's first child, as BuildGameExtras creates it.
        return *popup().transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
    }
    engine::GameObject& levelRoot() { return lm().gameObject(); }
    // The enum value is the index, so BuildLevel has to add the layouts in theme order. With
    // withLayouts off it adds none, and this must not be called.
    DataMapTranform& layout(SkyboxTopic t) { return *lm().dataMapTranforms[static_cast<int>(t)]; }

    // Root objects of the level scene named after a template's copies.
    std::vector<engine::GameObject*> Copies(const std::string& name) {
        // Only scene roots are searched, so a copy placed under another object is not counted. The
        // name must match exactly: "Fuzzo" does not find "FlyFuzzo(Clone)".
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* go : levelRoot().scene()->GetRootGameObjects())
            if (go->name == name + "(Clone)")
                out.push_back(go);
        return out;
    }

    // Set before Start.
    SkyboxTopic topic = SkyboxTopic::CrowdCity;
    Layout sizes;
    bool withLayouts = true;
    bool bonus = false;
    bool showWarning = false;
    TypeEnemyIcon warningIcon = TypeEnemyIcon::Mommy;
    int authoredEnemies = 3;
    int authoredHostages = 5;
    std::vector<std::string> enemyTemplates{"Fuzzo", "Blue", "Bunny", "Baby", "Green", "Titan", "FlyBaby"};

    TempDir content;
    TempDir dataDir;
    engine::ComponentRegistry registry;
    engine::AssetDatabase db;
    std::vector<std::string> errors;
    std::unique_ptr<SpineWorld> world; // last: torn down before the assets it reads

private:
    // Runs while the managers root is still dormant and after its PlayerDataManager was added,
    // which the last statement depends on.
    void BuildGameExtras(engine::GameObject& root, UiController& ui) {
        using engine::GameObject;
        GameObject* storeGo = GameObject::Create("PrefabStorage", &root.transform());
        auto* store = storeGo->AddComponent<PrefabStorage>();
        store->skyboxes = {"sky/City", "sky/Beach", "sky/Bonus", "sky/Halloween"};

        UiTop& bar = *ui.UiTop;
        GameObject* popupGo = GameObject::Create("WarningPopup", &bar.transform());
        popupGo->AddComponent<engine::RectTransform>();
        auto* image = popupGo->AddComponent<engine::Image>();
        // The popup and its icon get different colours with the same 0.7 alpha, so a test can
        // check that a change of alpha leaves each tint alone.
        image->color = engine::Color(1, 0.5f, 0.25f, 0.7f);
        popupGo->AddComponent<PopupPulseAnimation>();
        GameObject* iconGo = GameObject::Create("Icon", &popupGo->transform());
        iconGo->AddComponent<engine::RectTransform>();
        iconGo->AddComponent<engine::Image>()->color = engine::Color(0.2f, 0.4f, 0.6f, 0.7f);
        popupGo->SetActive(false);
        bar.WarningPopup = image;

        GameObject* play = GameObject::Create("BtnPlay", &ui.UiMainLobby->transform());
        ui.UiMainLobby->btnHide = play->AddComponent<engine::Button>();
        play->SetActive(false);

        root.GetComponent<PlayerDataManager>()->DataTypeEnemyIcon =
            engine::AssetRef<DataTypeEnemyIcon>("data/Icons", &db);
    }

    void BuildLevel(LevelManager& lm) {
        using engine::GameObject;
        using engine::Vector3;
        lm.skyboxTopic = topic;
        lm.IsShowWarning = showWarning;
        lm.newtypeEnemyIcon = warningIcon;
        // Only ever turns the flag on: SpineWorld has already set it for the bonus scenes, and
        // assigning false would wipe that.
        if (bonus)
            lm.IsBonusLevel = true;
        for (const auto& name : enemyTemplates)
            lm.EnemyData.push_back(Template(name));
        lm.HostageData = {Template("Hostage")};
        lm.BuildingData = {Template("Building")};
        engine::Transform& root = lm.transform();
        for (const char* name : {"Pumpkins", "Bats"}) {
            GameObject* go = GameObject::Create(name, &root);
            go->SetActive(false);
            (std::string(name) == "Bats" ? lm.bats : lm.pumpkins) = go;
        }
        // Templates, topic and warning settings are in place by here, so a level without layouts
        // still has everything else.
        if (!withLayouts)
            return;
        for (int theme = 0; theme < 4; ++theme) {
            GameObject* go = GameObject::Create("Layout" + std::to_string(theme), &root);
            auto* map = go->AddComponent<DataMapTranform>();
            const float x = 1000.0f * theme;
            // A node's position tells where it came from: theme 2, hostage node 4 stands at x =
            // 2000 + 12 = 2012, z = 20, turned by 40 degrees. The default 26 building nodes span
            // 75 units, far less than the 1000 between themes. The list is a generic parameter
            // because the groups may hold different element types.
            auto nodes = [&](const char* group, int count, float z, auto& list, int children) {
                GameObject* parent = GameObject::Create(group, &go->transform());
                for (int k = 0; k < count; ++k) {
                    GameObject* node = GameObject::Create(group + std::to_string(k), &parent->transform());
                    node->transform().SetPosition(Vector3(x + 3.0f * k, 0, z));
                    node->transform().SetRotation(engine::Quaternion::Euler(0, 10.0f * k, 0));
                    for (int c = 0; c < children; ++c)
                        GameObject::Create("Point" + std::to_string(c), &node->transform());
                    list.emplace_back(&node->transform());
                }
            };
            nodes("Enemy", sizes.enemyNodes, 10, map->EnemyTransformData, 0);
            nodes("Hostage", sizes.hostageNodes, 20, map->HostageTransformData, 0);
            nodes("Building", sizes.buildingNodes, 30, map->BuildingTransformData, 1);
            nodes("Walk", sizes.enemyTargets, 40, map->EnemyTargetData, 2);
            nodes("Hide", sizes.hostageTargets, 50, map->HostageTargetData, 0);
            lm.dataMapTranforms.emplace_back(map);
        }
    }
};
