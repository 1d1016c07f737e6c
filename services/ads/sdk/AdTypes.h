#pragma once

#include <string>

namespace VantorTeam::Sdk::Services::Ads::Sdk {

// What an SDK tells about one advert it loaded, showed or was paid for.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string placement;
    double revenue = 0; // in US dollars, as the mediation SDK reports it
};

struct ErrorInfo {
    int code = 0;
    std::string name; // the error code's name, e.g. "NoFill"
    std::string message;
};

struct Reward {
    std::string label;
    int amount = 1;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
};

enum class AdViewPosition { BottomCenter, TopCenter };

} // namespace VantorTeam::Sdk::Services::Ads::Sdk
