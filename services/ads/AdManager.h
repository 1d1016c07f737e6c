#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace VantorTeam::Sdk::Services::Ads {

// Every advert request goes through here. The mediation behind it joins with the ads; for now
// requests are recorded so the flow can be checked.
class AdManager {
public:
    static AdManager& Instance();

    void Init() { initialized = true; }
    void ShowBanner(int /*id*/) { ++bannerRequests; }
    void ShowInterstitial(std::string_view placement, int /*id*/) { interstitials.emplace_back(placement); }

    bool initialized = false;
    int bannerRequests = 0;
    std::vector<std::string> interstitials;
};

} // namespace VantorTeam::Sdk::Services::Ads
