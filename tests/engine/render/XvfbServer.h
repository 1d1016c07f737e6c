#pragma once

#include <string>
#include <sys/types.h>

namespace engine::test {

// A private X server for window tests. Start() picks a free display number from the pid,
// waits for its socket and sets DISPLAY; the destructor stops it.
class XvfbServer {
public:
    ~XvfbServer();
    // Empty on success; "absent" when no Xvfb binary exists; else why it did not start.
    std::string Start();
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

} // namespace engine::test
