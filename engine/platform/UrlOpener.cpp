#include "engine/platform/UrlOpener.h"

#include "engine/platform/ProcessLaunch.h"

namespace engine {

bool IsOpenableUrl(const std::string& url) {
    if (url.size() > 2048)
        return false;
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web || url.size() <= (url[4] == 's' ? 8u : 7u))
        return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f)
            return false;
    return true;
}

bool XdgUrlOpener::Open(const std::string& url, std::string* error) {
    if (!IsOpenableUrl(url)) {
        if (error)
            *error = "not a web address: " + url.substr(0, 80);
        return false;
    }
    return launcher_.Start({"xdg-open", url}, error);
}

} // namespace engine
