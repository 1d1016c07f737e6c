/*
 * Run and Start share one path, so the record does not tell which of them was called, and a launch
 * told to fail is recorded as well.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/platform/ProcessLaunch.h"

// Keeps every launch instead of making it; each answers `succeed`.
class RecordingLauncher final : public engine::ProcessLauncher {
public:
    bool Run(const std::vector<std::string>& argv, std::string* error) override {
        return Record(argv, error);
    }
    bool Start(const std::vector<std::string>& argv, std::string* error) override {
        return Record(argv, error);
    }

    std::vector<std::vector<std::string>> launches;
    bool succeed = true;

private:
    bool Record(const std::vector<std::string>& argv, std::string* error) {
        launches.push_back(argv);
        // A failing launch needs a non-empty argv, because the message takes its first element.
        if (!succeed && error)
            *error = argv.front() + " failed";
        return succeed;
    }
};
