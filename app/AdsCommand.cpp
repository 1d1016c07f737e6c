/*
 * Turns one JSON command into changes on the local ad network and a JSON report of where it then
 * stands. Small readers each look up one member, leave their output untouched when it is absent,
 * and return false with an error text when it is malformed, so AdsCommand can chain them and stop
 * at the first complaint. Settings are written only after every check has passed; then the advert
 * is tapped, closed, and last of all a placement is shown. The report is put together after that,
 * so it includes the command's own effects.
 */
#include "app/AdsCommand.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "services/ads/AdManager.h"
#include "services/ads/AnalyticsRevenueAds.h"
#include "services/ads/Placements.h"
#include "services/ads/local/LocalAdNetwork.h"

using nlohmann::json;
using VantorTeam::Sdk::Services::Ads::AdManager;
using VantorTeam::Sdk::Services::Ads::AnalyticsRevenueAds;
using VantorTeam::Sdk::Services::Ads::RewardAdStatus;
namespace Placements = VantorTeam::Sdk::Services::Ads::Placements;
using VantorTeam::Sdk::Services::Ads::Local::AdKind;
using VantorTeam::Sdk::Services::Ads::Local::AdKindFromString;
using VantorTeam::Sdk::Services::Ads::Local::LocalAdNetwork;

namespace {

json Fail(std::string error) {
    return {{"ok", false}, {"error", std::move(error)}};
}

// A number member within [lo, hi]; false with `error` set when present and wrong.
bool Number(const json& c, const char* name, double lo, double hi, std::optional<double>& out,
            std::string& error) {
    // A missing member leaves `out` empty, which AdsCommand takes as "keep the current setting".
    auto it = c.find(name);
    if (it == c.end())
        return true;
    // The type test comes first because get<double>() throws on a non-number. NaN is neither below
    // `lo` nor above `hi`, so the range test alone would let it through. Both bounds are accepted.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo ||
        it->get<double>() > hi) {
        // The casts drop any fraction, so this wording suits whole-number bounds: "latency" gives
        // "must be a number from 0 to 60".
        error = std::string("\"") + name + "\" must be a number from " +
                std::to_string(static_cast<int>(lo)) + " to " + std::to_string(static_cast<int>(hi));
        return false;
    }
    out = it->get<double>();
    return true;
}

// An empty kind means the count applies to loads of whatever kind. ReadFailures hands one out only
// with a count of 1 to 1000.
struct Failures {
    std::optional<AdKind> kind;
    int count = 0;
};

// "fail": a count of next loads of any kind, or {"kind": "rewarded", "count": 3}.
bool ReadFailures(const json& c, std::optional<Failures>& out, std::string& error) {
    auto it = c.find("fail");
    if (it == c.end())
        return true;
    // Points at the value to check: the member itself in the short form, its "count" in the object
    // form, null when the object has none. One test below then serves both forms.
    const json* count = &*it;
    Failures f;
    if (it->is_object()) {
        // `contains` must come first, since operator[] on a const json has no defined result for a
        // missing key.
        count = it->contains("count") ? &(*it)["count"] : nullptr;
        if (auto kind = it->find("kind"); kind != it->end()) {
            // A kind that is not a string ends up empty, like a name that gives no kind, so both
            // get the same error. An object without "kind" skips this and keeps the empty kind.
            f.kind = kind->is_string() ? AdKindFromString(kind->get<std::string>()) : std::nullopt;
            if (!f.kind) {
                error =
                    "\"fail.kind\" must be interstitial, rewarded, rewarded_interstitial, app_open or banner";
                return false;
            }
        }
    }
    // The null test guards the reads after it. The integer test refuses true, "3" and 2.5, and
    // also 3.0, which the JSON library stores as a float.
    if (!count || !count->is_number_integer() || count->get<long>() < 1 || count->get<long>() > 1000) {
        error = "\"fail\" needs a count of loads from 1 to 1000";
        return false;
    }
    f.count = static_cast<int>(count->get<long>());
    out = f;
    return true;
}

// An absent flag keeps the caller's default, which is false in AdsCommand. Only real booleans
// count: 1 and "true" are refused.
bool Flag(const json& c, const char* name, bool& out, std::string& error) {
    auto it = c.find(name);
    if (it == c.end())
        return true;
    if (!it->is_boolean()) {
        error = std::string("\"") + name + "\" must be true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

// The last enumerator breaks out to the final return, which also answers for a value outside the
// cases, so the result is never null.
const char* StatusName(RewardAdStatus status) {
    switch (status) {
    case RewardAdStatus::NoInternet:
        return "NoInternet";
    case RewardAdStatus::ShowVideoReward:
        return "ShowVideoReward";
    case RewardAdStatus::ShowInterstitialReward:
        return "ShowInterstitialReward";
    case RewardAdStatus::NoVideoNoInterstitialReward:
        break;
    }
    return "NoVideoNoInterstitialReward";
}

template <class List> bool Listed(const List& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// "show": one of the game's placements, asked for as a reward button or an end-of-level
// request does. The reward, if earned, is only counted.
bool ReadShow(const json& c, std::optional<std::string>& out, std::string& error) {
    auto it = c.find("show");
    if (it == c.end())
        return true;
    // get<std::string>() would throw on a non-string, so such a value is replaced by an empty name
    // and goes through the same list test as the rest.
    const std::string placement = it->is_string() ? it->get<std::string>() : std::string();
    if (!Listed(Placements::kRewarded, placement) && !Listed(Placements::kInterstitial, placement)) {
        error = "\"show\" must be one of the game's placements, such as video_lobby_reward or end_game_win";
        return false;
    }
    out = placement;
    return true;
}

// Relies on ReadShow having accepted the name: whatever is not in the rewarded list is treated as
// an interstitial. A name in both lists counts as rewarded. The result is always a string.
json Show(const std::string& placement) {
    AdManager& ads = AdManager::Instance();
    if (Listed(Placements::kRewarded, placement))
        return StatusName(ads.ShowAdsRewardStatus([](int) {}, placement, true));
    return ads.ShowInterstitial(placement, 1) ? "shown" : "not_loaded";
}

} // namespace

json AdvertOnScreen(const LocalAdNetwork& network) {
    auto shown = network.onScreen();
    if (!shown)
        return nullptr;
    return {{"kind", ToString(shown->kind)},
            {"placement", shown->placement},
            {"secondsLeft", shown->secondsLeft},
            {"closable", shown->closable},
            {"closeButton", shown->closeButtonPath}};
}

// With {"fill": 0.5, "latency": 90}, `fill` is read, then 90 fails the limit of 60 and the ||
// chain stops; the error is returned while the network's fill rate is still the old one.
json AdsCommand(LocalAdNetwork& network, const json& c) {
    std::string error;
    // Optionals tell "not given" from a given zero: {"fill": 0} sets the rate to 0, while leaving
    // "fill" out keeps it.
    std::optional<double> fill, latency, seconds;
    std::optional<Failures> failures;
    bool close = false, click = false;
    std::optional<std::string> show;
    if (!Number(c, "fill", 0, 1, fill, error) || !Number(c, "latency", 0, 60, latency, error) ||
        !Number(c, "seconds", 0, 120, seconds, error) || !ReadFailures(c, failures, error) ||
        !Flag(c, "close", close, error) || !Flag(c, "click", click, error) || !ReadShow(c, show, error))
        return Fail(error);
    // Taps and closes need something on screen; checked first so a refused line changes nothing.
    if (close && !network.onScreen())
        return Fail("no advert on screen to close");
    // A visible banner is enough for a tap, but not for a close.
    if (click && !network.onScreen() && !network.bannerVisible())
        return Fail("no advert on screen to tap");
    // Two layers hold three requests: the outer one is empty when "online" was not given, the
    // inner one when it was null. ForceOnline receives the inner one.
    std::optional<std::optional<bool>> online;
    if (auto it = c.find("online"); it != c.end()) {
        if (it->is_boolean())
            online = std::optional<bool>(it->get<bool>());
        else if (it->is_null())
            online = std::optional<bool>(); // back to the real check
        else
            return Fail("\"online\" must be true, false or null");
    }

    // Held by reference, so the assignments below change the network itself and the answer reads
    // back the new values.
    auto& tuning = network.tuning();
    if (fill)
        tuning.fillRate = *fill;
    if (latency)
        tuning.latencySeconds = *latency;
    // One length is written to all three full-screen kinds, even if they differed before.
    if (seconds)
        tuning.interstitialSeconds = tuning.rewardedSeconds = tuning.appOpenSeconds = *seconds;
    if (online)
        network.ForceOnline(*online);
    if (failures)
        network.ScriptFailures(failures->kind, failures->count);
    // Comes before the close, so a command with both flags taps the advert while it is still up.
    if (click)
        network.ClickAdvert();
    // Comes before Show, so one command can close the current advert and ask for the next.
    if (close)
        network.CloseAdvert();
    // Null here means no placement was asked for, and that keeps "show" out of the answer.
    json shown = show ? Show(*show) : json(nullptr);

    const auto& counters = network.counters();
    // Made an array at once because a default json is null; an empty event list is then answered
    // as [].
    json attribution = json::array();
    for (const auto& e : network.attributionEvents())
        attribution.push_back(e.name);
    json impressions = json::array();
    for (const auto& sent : AnalyticsRevenueAds::Recent())
        impressions.push_back({{"format", sent.data.AdFormat},
                               {"revenue", sent.data.Revenue},
                               {"placement", sent.data.Placement},
                               {"unit", sent.data.AdUnitIdentifier}});
    json answer = {{"ok", true},
                   {"online", network.online()},
                   {"fill", tuning.fillRate},
                   {"latency", tuning.latencySeconds},
                   {"loaded", counters.loaded},
                   {"failedLoads", counters.failedLoads},
                   {"shown", counters.shown},
                   {"rewards", counters.rewards},
                   {"clicks", counters.clicks},
                   {"advert", AdvertOnScreen(network)},
                   {"banner", network.bannerVisible()},
                   {"mrec", network.mrecVisible()},
                   {"attribution", attribution},
                   {"impressions", impressions}};
    if (!shown.is_null())
        answer["show"] = shown;
    return answer;
}
