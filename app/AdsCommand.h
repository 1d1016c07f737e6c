#pragma once

#include <nlohmann/json.hpp>

namespace VantorTeam::Sdk::Services::Ads::Local {
class LocalAdNetwork;
}

// The automation driver's "ads": sets the local ad network's fill rate, latency, advert
// length, reachability and scripted load failures, closes or taps the advert on screen, and
// answers what the network has loaded, shown and granted. Nothing is changed when any field
// is malformed.
nlohmann::json AdsCommand(VantorTeam::Sdk::Services::Ads::Local::LocalAdNetwork& network,
                          const nlohmann::json& command);

// The advert on screen for "state": null, or its kind, placement, seconds left and close button.
nlohmann::json AdvertOnScreen(const VantorTeam::Sdk::Services::Ads::Local::LocalAdNetwork& network);
