#pragma once

namespace VantorTeam::Sdk::Services::Ads::Sdk {

// Whether the device can reach the network right now.
class IReachability {
public:
    virtual ~IReachability() = default;
    virtual bool IsReachable() const = 0;
};

} // namespace VantorTeam::Sdk::Services::Ads::Sdk
