#pragma once

#include <string>

namespace engine {

class ProcessLauncher;

// Opens a web page in the user's browser. Behind an interface so a phone build can hand the
// link to its own launcher and tests can record what would have opened.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False with `error` set when the link was refused or no browser could be started.
    virtual bool Open(const std::string& url, std::string* error) = 0;
};

// The desktop's way: `xdg-open` started without a shell, the URL its one argument, and only
// links IsBrowsableUrl accepts, so a link can never read as an option or name a local file.
class XdgUrlOpener final : public UrlOpener {
public:
    explicit XdgUrlOpener(ProcessLauncher& launcher) : launcher_(launcher) {}
    bool Open(const std::string& url, std::string* error) override;

private:
    ProcessLauncher& launcher_;
};

// An http:// or https:// address with a host, of printable ASCII without spaces, at most 2048
// long: what may be handed to a browser (no file:, no javascript:, nothing that reads as an
// option).
bool IsBrowsableUrl(const std::string& url);

// Percent-encoding of everything but the unreserved characters, for one query value.
std::string EncodeUrlComponent(const std::string& text);

} // namespace engine
