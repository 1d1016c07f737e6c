/*
 * Launches helper programs and looks them up on PATH. Run and Start share Spawn, which sets up the
 * child's standard streams; Run then blocks in Wait, while Start hands the pid to a background
 * thread. Failures come back as false, with a text when the caller passed an error pointer.
 */
#include "engine/platform/ProcessLaunch.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace engine {

namespace {

// Nothing a helper prints may reach our standard output, where the automation driver answers:
// its output goes to our error stream, or nowhere for a detached one.
bool Spawn(const std::vector<std::string>& argv, pid_t& pid, bool detached, std::string* error) {
    if (argv.empty() || argv.front().empty()) {
        if (error)
            *error = "no program to run";
        return false;
    }
    // These pointers refer to the strings in argv, which must stay alive until the spawn returns.
    // The list has to end with a null pointer.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (detached) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    } else {
        // Makes the child's descriptor 1 a copy of its descriptor 2.
        posix_spawn_file_actions_adddup2(&actions, 2, 1);
    }
    // posix_spawnp returns the error number instead of setting errno, so rc is what gets
    // translated below.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        if (error)
            *error = argv.front() + ": " + std::strerror(rc);
        return false;
    }
    return true;
}

bool Wait(pid_t pid, const std::string& name, std::string* error) {
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR just waits again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            if (error)
                *error = name + ": " + std::strerror(errno);
            return false;
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    // The exit code means something only after a normal exit: code 3 from "tool" reads "tool
    // exited with 3".
    if (error)
        *error = WIFEXITED(status) ? name + " exited with " + std::to_string(WEXITSTATUS(status))
                                   : name + " was stopped by a signal";
    return false;
}

} // namespace

bool SpawnLauncher::Run(const std::vector<std::string>& argv, std::string* error) {
    pid_t pid = 0;
    // Wait runs only once Spawn has filled in pid, and by then an empty argv has been turned away.
    return Spawn(argv, pid, false, error) && Wait(pid, argv.front(), error);
}

bool SpawnLauncher::Start(const std::vector<std::string>& argv, std::string* error) {
    pid_t pid = 0;
    if (!Spawn(argv, pid, true, error))
        return false;
    // The opener returns at once in practice; a detached waiter keeps it from lingering as a
    // zombie without blocking the frame.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool FindOnPath(const std::string& name) {
    // A name with a slash is a path, not something to search for.
    if (name.empty() || name.find('/') != std::string::npos)
        return false;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // "/a::/b" yields "/a", an empty piece that is skipped, and "/b". After a trailing colon start
    // equals the size, which substr accepts.
    while (start <= dirs.size()) {
        const std::size_t end = dirs.find(':', start);
        const std::string dir =
            dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty()) {
            const std::string candidate = dir + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0)
                return true;
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

} // namespace engine
