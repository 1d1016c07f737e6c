/*
 * Reads the game's build settings from JSON, first the shipped file and then an optional user
 * override on top of it. ApplyFile checks and parses one file, then hands each section it finds to
 * the matching Read function, which goes through Reader to check and copy single members. Problems
 * are collected as text in errors and do not stop the rest from being read, so the caller gets a
 * result each time and has to look at errors to know how good it is.
 */
#include "services/ads/local/BuildSettingsFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/DesktopEntries.h"
#include "engine/platform/UrlOpener.h"

namespace VantorTeam::Sdk::Services::Ads::Local {

namespace {

using nlohmann::json;

// Far above any real settings file; a bigger one is refused rather than read into memory.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// The cast matters because std::isdigit and std::isalnum are undefined for negative values, which
// bytes above 127 become where char is signed. An empty text passes, so callers test the length
// themselves.
bool AllOf(const std::string& text, bool (*ok)(unsigned char)) {
    return std::all_of(text.begin(), text.end(), [ok](char c) { return ok(static_cast<unsigned char>(c)); });
}

bool Digit(unsigned char c) {
    return std::isdigit(c) != 0;
}

// Checks and copies members of one file's objects. An absent member is no fault and leaves the
// target as it was, with its default or the value from the earlier file. Of the wrong values, a
// bad text empties its target while a bad number leaves it alone. The error list is held by
// reference and has to outlive the reader.
class Reader {
public:
    Reader(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

    void Fault(const std::string& member, const std::string& why) {
        errors_.push_back(file_ + ": " + member + ": " + why);
    }

    // A text member that passes `check`; a failing one empties `out`.
    void Text(const json& obj, const char* name, const std::string& where, std::string& out,
              bool (*check)(const std::string&), const char* form) {
        auto it = obj.find(name);
        if (it == obj.end())
            return;
        if (!it->is_string()) {
            Fault(where + name, "must be a text");
            out.clear();
            return;
        }
        out = it->get<std::string>();
        // A null check accepts whatever text is there.
        if (check && !check(out)) {
            Fault(where + name, std::string("must be ") + form);
            out.clear();
        }
    }

    void Number(const json& obj, const char* name, const std::string& where, double& out, double lo,
                double hi) {
        auto it = obj.find(name);
        if (it == obj.end())
            return;
        // The type is tested first because get<double> throws on a value that is not a number.
        // Both bounds are allowed: a fillRate of 1 passes, while 1.5 is reported and the earlier
        // value stays.
        if (!it->is_number() || it->get<double>() < lo || it->get<double>() > hi) {
            Fault(where + name, "must be a number from " + Format(lo) + " to " + Format(hi));
            return;
        }
        out = it->get<double>();
    }

    // Null means absent or of the wrong type, and only the second is reported. The pointer leads
    // into the parsed document, so it is valid only as long as that is.
    const json* Object(const json& obj, const char* name) {
        auto it = obj.find(name);
        if (it == obj.end())
            return nullptr;
        if (!it->is_object()) {
            Fault(name, "must be an object");
            return nullptr;
        }
        return &*it;
    }

private:
    static std::string Format(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    std::string file_;
    std::vector<std::string>& errors_;
};

void ReadAds(Reader& r, const json& ads, Sdk::AdBuildSettings& out) {
    const std::string at = "ads.";
    r.Text(ads, "sdkKey", at, out.sdkKey, IsSdkKey, "86 letters, digits, '-' or '_'");
    const char* unitForm = "16 lower-case hexadecimal digits";
    r.Text(ads, "interstitialAdUnitId", at, out.interstitialAdUnitId, IsMediationUnitId, unitForm);
    r.Text(ads, "rewardedAdUnitId", at, out.rewardedAdUnitId, IsMediationUnitId, unitForm);
    r.Text(ads, "bannerAdUnitId", at, out.bannerAdUnitId, IsMediationUnitId, unitForm);
    // This id and the next are taken in whatever form they have, as no check is passed.
    r.Text(ads, "rewardedInterstitialAdUnitId", at, out.rewardedInterstitialAdUnitId, nullptr, "");
    r.Text(ads, "mrecAdUnitId", at, out.mrecAdUnitId, nullptr, "");
    r.Text(
        ads, "adPlatform", at, out.adPlatform,
        [](const std::string& t) {
            return !t.empty() && t.size() <= 32 &&
                   AllOf(t, [](unsigned char c) { return c >= 'a' && c <= 'z'; });
        },
        "a lower-case word");
    auto units = ads.find("appOpenAdUnitIds");
    if (units == ads.end())
        return;
    // A list of the wrong length is refused whole and the earlier ids stay. In a list of three, a
    // bad entry costs only its own slot: if the second is malformed, slots 0 and 2 are set and
    // slot 1 is emptied.
    if (!units->is_array() || units->size() != out.appOpenAdUnitIds.size()) {
        r.Fault("ads.appOpenAdUnitIds", "must be a list of three unit ids");
        return;
    }
    for (size_t i = 0; i < out.appOpenAdUnitIds.size(); ++i) {
        const json& unit = (*units)[i];
        std::string& slot = out.appOpenAdUnitIds[i];
        if (unit.is_string() && IsAppOpenUnitId(unit.get<std::string>())) {
            slot = unit.get<std::string>();
        } else {
            r.Fault("ads.appOpenAdUnitIds[" + std::to_string(i) + "]",
                    "must be a publisher id, a slash and a 10-digit unit number");
            slot.clear();
        }
    }
}

void ReadLocalNetwork(Reader& r, const json& net, LocalNetworkSettings& out) {
    const std::string at = "localAdNetwork.";
    r.Number(net, "fillRate", at, out.fillRate, 0.0, 1.0);
    r.Number(net, "latencySeconds", at, out.latencySeconds, 0.0, 60.0);
    r.Number(net, "interstitialSeconds", at, out.interstitialSeconds, 0.0, 120.0);
    r.Number(net, "rewardedSeconds", at, out.rewardedSeconds, 0.0, 120.0);
    r.Number(net, "appOpenSeconds", at, out.appOpenSeconds, 0.0, 120.0);
    // Looked up directly because Object would report the bare name, without the section in front
    // of it.
    auto revenue = net.find("revenue");
    if (revenue == net.end())
        return;
    if (!revenue->is_object()) {
        r.Fault("localAdNetwork.revenue", "must be an object");
        return;
    }
    const std::string rat = at + "revenue.";
    r.Number(*revenue, "interstitial", rat, out.interstitialRevenue, 0.0, 100.0);
    r.Number(*revenue, "rewarded", rat, out.rewardedRevenue, 0.0, 100.0);
    r.Number(*revenue, "banner", rat, out.bannerRevenue, 0.0, 100.0);
    r.Number(*revenue, "appOpen", rat, out.appOpenRevenue, 0.0, 100.0);
}

void ReadAnalytics(Reader& r, const json& a, AnalyticsSettings& out) {
    const std::string at = "analytics.";
    // Empty counts as valid, so an override can clear a URL set by the shipped file without
    // causing an error.
    auto url = [](const std::string& t) { return t.empty() || IsWebUrl(t); };
    r.Text(a, "eventsUrl", at, out.eventsUrl, url, "an http:// or https:// URL or empty");
    r.Text(a, "remoteConfigUrl", at, out.remoteConfigUrl, url, "an http:// or https:// URL or empty");
    // A value that is not a boolean is reported and leaves the earlier setting in place.
    if (auto it = a.find("sending"); it != a.end()) {
        if (it->is_boolean())
            out.sending = it->get<bool>();
        else
            r.Fault("analytics.sending", "must be true or false");
    }
    r.Number(a, "batchSize", at, out.batchSize, 1, 1000);
    r.Number(a, "flushSeconds", at, out.flushSeconds, 0, 3600);
    r.Number(a, "maxQueuedEvents", at, out.maxQueuedEvents, 1, 1000000);
    r.Number(a, "timeoutSeconds", at, out.timeoutSeconds, 0.1, 120);
}

void ReadPromotion(Reader& r, const json& p, PromotionSettings& out) {
    const std::string at = "promotion.";
    r.Text(
        p, "endpoint", at, out.endpoint, [](const std::string& t) { return t.empty() || IsWebUrl(t); },
        "an http:// or https:// URL or empty");
    r.Text(
        p, "packageName", at, out.packageName,
        [](const std::string& t) { return t.empty() || engine::IsPackageName(t); },
        "a package name like com.maker.game");
    r.Number(p, "timeoutSeconds", at, out.timeoutSeconds, 0.1, 120);
}

void ReadStore(Reader& r, const json& store, StoreSettings& out) {
    const std::string at = "store.";
    r.Text(
        store, "packageId", at, out.packageId, [](const std::string& t) { return engine::IsPackageName(t); },
        "a package id such as com.example.game");
    r.Text(
        store, "pageUrl", at, out.pageUrl, [](const std::string& t) { return engine::IsBrowsableUrl(t); },
        "an http:// or https:// URL");
}

// Applies one file on top of `out`. A missing file is reported only when `required`.
void ApplyFile(const std::filesystem::path& path, bool required, GameBuildSettings& out,
               std::vector<std::string>& errors) {
    const std::string name = path.string();
    std::error_code ec;
    // The error_code form reports failure without throwing. A directory at this path counts as
    // missing too.
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (required)
            errors.push_back(name + ": missing");
        return;
    }
    const auto size = std::filesystem::file_size(path, ec);
    // The limit is 1048576 bytes, and a file of exactly that size is still read. The size is
    // tested before the text is loaded, so a huge file costs no memory.
    if (ec || size > kMaxFileBytes) {
        errors.push_back(name + ": unreadable or larger than 1 MiB");
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The false turns exceptions off, so malformed text yields a discarded value that the next
    // test catches; the final true lets the file contain comments.
    json doc = json::parse(text, nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object()) {
        errors.push_back(name + ": not a JSON object");
        return;
    }
    Reader r(name, errors);
    // Each section is optional and read on its own, so a fault in one does not keep the others
    // from being applied.
    if (const json* ads = r.Object(doc, "ads"))
        ReadAds(r, *ads, out.ads);
    if (const json* network = r.Object(doc, "network")) {
        auto offline = network->find("offline");
        if (offline != network->end()) {
            if (offline->is_boolean())
                out.offline = offline->get<bool>();
            else
                r.Fault("network.offline", "must be true or false");
        }
    }
    if (const json* local = r.Object(doc, "localAdNetwork"))
        ReadLocalNetwork(r, *local, out.localNetwork);
    if (const json* analytics = r.Object(doc, "analytics"))
        ReadAnalytics(r, *analytics, out.analytics);
    if (const json* promotion = r.Object(doc, "promotion"))
        ReadPromotion(r, *promotion, out.promotion);
    if (const json* store = r.Object(doc, "store"))
        ReadStore(r, *store, out.store);
}

} // namespace

// Tests the form only; a key that passes may still be unknown to the SDK.
bool IsSdkKey(const std::string& text) {
    return text.size() == 86 &&
           AllOf(text, [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

// Upper-case digits fail: an id with an A in it is refused, the same one with an a passes.
bool IsMediationUnitId(const std::string& text) {
    return text.size() == 16 &&
           AllOf(text, [](unsigned char c) { return Digit(c) || (c >= 'a' && c <= 'f'); });
}

bool IsAppOpenUnitId(const std::string& text) {
    // "ca-app-pub-" with a 16-digit publisher number, then "/" and a 10-digit unit number.
    static constexpr std::string_view kPrefix = "ca-app-pub-";
    // The prefix has 11 characters, so 11 + 16 + 1 + 10 = 38, the slash is at index 27 and the
    // unit starts at 28. The length is tested first, which keeps text[27] and the substr calls
    // below within range.
    if (text.size() != 38 || !text.starts_with(kPrefix) || text[27] != '/')
        return false;
    const std::string publisher = text.substr(kPrefix.size(), 16), unit = text.substr(28);
    return AllOf(publisher, Digit) && AllOf(unit, Digit);
}

GameBuildSettings LoadBuildSettings(const std::filesystem::path& shipped,
                                    const std::filesystem::path& userOverride,
                                    std::vector<std::string>& errors) {
    GameBuildSettings out;
    // The order decides who wins: the second file writes over the first, member by member. An
    // override holding only a fillRate of 0.5 changes that one value and keeps everything else. An
    // invalid text in it empties the shipped value instead of falling back to it.
    ApplyFile(shipped, true, out, errors);
    // An empty path means there is no override. A path to a file that does not exist is fine too
    // and adds no error, unlike a missing shipped file.
    if (!userOverride.empty())
        ApplyFile(userOverride, false, out, errors);
    return out;
}

} // namespace VantorTeam::Sdk::Services::Ads::Local
