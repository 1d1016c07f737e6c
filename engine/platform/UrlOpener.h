#pragma once

#include <string>

namespace engine {

class ProcessLauncher;

// Opens a web page in the user's browser.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool Open(const std::string& url, std::string* error) = 0;
};

// Through `xdg-open`, the URL its one argument (no shell).
class XdgUrlOpener final : public UrlOpener {
public:
    explicit XdgUrlOpener(ProcessLauncher& launcher) : launcher_(launcher) {}
    bool Open(const std::string& url, std::string* error) override;

private:
    ProcessLauncher& launcher_;
};

// An http or https address of printable characters without spaces, at most 2048 long: what
// may be handed to a browser (no file:, no javascript:, nothing that reads as an option).
bool IsOpenableUrl(const std::string& url);

} // namespace engine
