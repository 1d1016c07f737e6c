#include "services/ads/AnalyticsRevenueAds.h"

namespace VantorTeam::Sdk::Services::Ads {

namespace {
std::vector<AnalyticsRevenueAds::Sent>& SentList() {
    static std::vector<AnalyticsRevenueAds::Sent> sent;
    return sent;
}
constexpr size_t kKept = 256;
} // namespace

void AnalyticsRevenueAds::SendEvent(const ImpressionData& data, AdFormat format) {
    auto& sent = SentList();
    if (sent.size() >= kKept)
        sent.erase(sent.begin());
    sent.push_back({data, format});
}
const std::vector<AnalyticsRevenueAds::Sent>& AnalyticsRevenueAds::Recent() {
    return SentList();
}
void AnalyticsRevenueAds::ClearRecent() {
    SentList().clear();
}

} // namespace VantorTeam::Sdk::Services::Ads
