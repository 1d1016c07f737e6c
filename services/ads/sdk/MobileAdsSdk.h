#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/ads/sdk/AdTypes.h"

namespace VantorTeam::Sdk::Services::Ads::Sdk {

enum class ScreenOrientation { Portrait, Landscape };

struct AdRequest {
    std::string keywords; // a default request leaves it empty
};

struct AdValue {
    std::string currencyCode;
    int64_t valueMicros = 0;
};

struct AppOpenAdEvents {
    std::function<void()> closed;
    std::function<void(const ErrorInfo&)> failedToPresent;
    std::function<void()> presented;
    std::function<void()> impression;
    std::function<void(const AdValue&)> paid;
};

// One loaded app-open advert; it can be shown once.
class IAppOpenAd {
public:
    virtual ~IAppOpenAd() = default;
    // Replaces the handlers.
    virtual void SetEvents(AppOpenAdEvents events) = 0;
    virtual void Show() = 0;
};

// The mobile ads SDK, used for app-open adverts only. The completion runs on the main thread
// with either an advert or an error.
class IMobileAdsSdk {
public:
    using LoadCompletion =
        std::function<void(std::shared_ptr<IAppOpenAd> ad, std::optional<ErrorInfo> error)>;

    virtual ~IMobileAdsSdk() = default;
    virtual void LoadAppOpenAd(const std::string& unit, ScreenOrientation orientation,
                               const AdRequest& request, LoadCompletion completion) = 0;
};

} // namespace VantorTeam::Sdk::Services::Ads::Sdk
