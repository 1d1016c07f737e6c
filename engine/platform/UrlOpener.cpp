/*
 * Decides which links may reach the browser, encodes query values, and starts xdg-open. Open runs
 * the URL check before anything is launched.
 */
#include "engine/platform/UrlOpener.h"

#include <algorithm>
#include <string_view>

#include "engine/platform/ProcessLaunch.h"

namespace engine {

bool IsBrowsableUrl(const std::string& url) {
    std::string_view rest = url;
    if (rest.starts_with("http://"))
        rest.remove_prefix(7);
    else if (rest.starts_with("https://"))
        rest.remove_prefix(8);
    else
        return false;
    if (rest.empty() || rest.front() == '/' || url.size() > 2048)
        return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u >= 0x7f;
    });
}

std::string EncodeUrlComponent(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, so a byte above 0x7f gives a valid index into kHex. A space (0x20) becomes
        // "%20", and UTF-8 "é" becomes "%C3%A9".
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' ||
            u == '_' || u == '.' || u == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

bool XdgUrlOpener::Open(const std::string& url, std::string* error) {
    if (!IsBrowsableUrl(url)) {
        // `error` may be null; a long link is cut to 80 characters in the message.
        if (error)
            *error = "not an http or https link: " + url.substr(0, 80);
        return false;
    }
    return launcher_.Start({"xdg-open", url}, error);
}

} // namespace engine
