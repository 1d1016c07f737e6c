#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameRuntime.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Resources.h"
#include "engine/content/ScenePath.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LoadingStartManager.h"
#include "tests/support/TempDir.h"

// The game started headless on the shipped content, in a save folder of its own, with every
// error it logs and every content fault collected in `errors`.
class RunningGame {
public:
    RunningGame() : RunningGame(std::filesystem::path()) {}
    // With a folder, the game keeps its data there (a later game on it is a restart).
    explicit RunningGame(const std::filesystem::path& dataDir) {
        engine::Debug::SetSink([this](int level, std::string_view m) {
            if (level == engine::Debug::LevelError)
                errors.emplace_back(m);
        });
        CommandLine options;
        options.headless = true;
        options.dataDir = dataDir.empty() ? dir_.path() : dataDir;
        std::string error;
        runtime = GameRuntime::Create(options, error);
        if (!runtime) {
            ADD_FAILURE() << error;
            return;
        }
        engine::Resources::database()->SetFaultSink(
            [this](const engine::ContentFault& f) { errors.push_back(f.ToString()); });
        if (!runtime->StartGame(error))
            ADD_FAILURE() << error;
        engine::Debug::SetLogEnabled(true); // the game manager switches the log off
    }
    ~RunningGame() {
        runtime.reset();
        engine::Debug::SetSink(nullptr);
        engine::Debug::SetLogEnabled(true);
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // Loads the level of this record and runs until its lobby; the level manager, or null.
    LevelManager* Load(LevelType type, int level) {
        GameManager* gm = GameManager::Instance();
        if (!gm)
            return nullptr;
        gm->DataLevel().levelType = type;
        gm->DataLevel().level = level;
        gm->LoadLevel();
        for (int frame = 0; frame < 120; ++frame) {
            runtime->Tick();
            engine::Debug::SetLogEnabled(true);
            if (!gm->IsLevelLoading() && gm->CurrentLevelManager() && gm->IsLobbyState)
                return gm->CurrentLevelManager();
        }
        return nullptr;
    }

    // Runs until the start-up overlay has faded and stops taking touches.
    void PassStartUpCover() {
        auto* cover = engine::FindByScenePath("Game/LoadingStart");
        auto* overlay = cover ? cover->GetComponent<LoadingStartManager>() : nullptr;
        for (int frame = 0; overlay && overlay->IsCovering() && frame < 600; ++frame)
            runtime->Tick();
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            runtime->Tick();
    }

    std::unique_ptr<GameRuntime> runtime;
    std::vector<std::string> errors;

private:
    TempDir dir_;
};
