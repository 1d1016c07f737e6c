#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "app/GameRuntime.h"

// The game started headless on the shipped content in a fresh data folder of its own, which
// goes again with it. Throws when the game cannot start.
struct HeadlessGame {
    std::filesystem::path dir;
    std::unique_ptr<GameRuntime> runtime;

    HeadlessGame() {
        dir = std::filesystem::temp_directory_path() / ("plush-bench-" + std::to_string(std::random_device{}()));
        CommandLine options;
        options.headless = true;
        options.dataDir = dir;
        std::string error;
        runtime = GameRuntime::Create(options, error);
        if (!runtime || !runtime->StartGame(error))
            throw std::runtime_error(error);
    }
    ~HeadlessGame() {
        runtime.reset();
        std::filesystem::remove_all(dir);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;
};
