#pragma once

#include <string>
#include <vector>

namespace engine {

// Starts helper programs (the browser opener, the user's service manager) with a fixed argument
// list: each argument is its own argv entry and no shell sees them, so nothing in an argument
// can become a command. An interface so tests record the launches instead of making them.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Runs argv[0] (looked up on PATH) and waits for it. True when it ran and exited with 0;
    // otherwise `error` says why.
    virtual bool Run(const std::vector<std::string>& argv, std::string* error) = 0;
    // Starts argv[0] without waiting (its exit is collected in the background).
    virtual bool Start(const std::vector<std::string>& argv, std::string* error) = 0;
};

// The real one: posix_spawnp, stdin from /dev/null, output on our error stream (none for
// a detached one).
class SpawnLauncher final : public ProcessLauncher {
public:
    bool Run(const std::vector<std::string>& argv, std::string* error) override;
    bool Start(const std::vector<std::string>& argv, std::string* error) override;
};

// True when `name` is an executable on PATH.
bool FindOnPath(const std::string& name);

} // namespace engine
