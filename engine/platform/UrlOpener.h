#pragma once

#include <string>

namespace engine {

// Opens a web page in the user's browser. Behind an interface so a phone build can hand the
// link to its own launcher and tests can record what would have opened.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False with `error` set when the link was refused or no browser could be started.
    virtual bool Open(const std::string& url, std::string& error) = 0;
};

// The desktop's way: `xdg-open` started directly (no shell), the URL its one argument. Only
// http and https links without spaces or control characters are passed on, so a link can never
// read as an option or name a local file or program.
class XdgUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url, std::string& error) override;
};

// An http:// or https:// URL with a host and no spaces or control characters, at most 2048 long.
bool IsBrowsableUrl(const std::string& url);

// Percent-encoding of everything but the unreserved characters, for one query value.
std::string EncodeUrlComponent(const std::string& text);

} // namespace engine
