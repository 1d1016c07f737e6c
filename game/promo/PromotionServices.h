#pragma once

#include <string>

namespace engine {
class UrlOpener;
class WebRequests;
} // namespace engine

// What the promotion panel needs from the platform and the build settings; the app installs one
// for the run (tests install their own). With none installed the panel shows the cached list and
// nothing opens.
struct PromotionServices {
    engine::WebRequests* web = nullptr;
    engine::UrlOpener* browser = nullptr;
    // The promotion endpoint's base ("http://host:port/"); empty: nothing is fetched.
    std::string endpoint;
    // The promotion package identifier sent with the request and in the store link's tracking.
    std::string packageName;
    long timeoutMs = 10000;

    static void Install(PromotionServices* services);
    static PromotionServices* Current();
};
