#pragma once

#include <map>
#include <string>

namespace VantorTeam::Sdk::Services::Ads::Sdk {

// The install-attribution SDK: an id for this install and in-app events.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual std::string AttributionId() const = 0;
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
};

} // namespace VantorTeam::Sdk::Services::Ads::Sdk
