/*
 * Simulates an ad network on the desktop with house adverts, timed loads and computed earnings,
 * behind the interfaces the game uses for its ad SDKs. Platform() hands out small SDK objects that
 * forward to the network, which keeps the pending loads, the one full-screen session and the two
 * strips. AfterUpdate drives it: it counts down loads, the open advert and the banner, then runs
 * the queued callbacks, so handlers hear results from there and not from inside their own call. A
 * full-screen advert must be loaded before it is shown, showing it uses the load up, and a second
 * one is refused until the first closes.
 */
#include "services/ads/local/LocalAdNetwork.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "services/ads/local/AdOverlayView.h"

namespace VantorTeam::Sdk::Services::Ads::Local {

using Sdk::AdInfo;
using Sdk::ErrorInfo;
using Sdk::FullScreenFormat;

namespace {

// Open takes these in turn and gets the count from std::size, so an entry can be added or removed
// without touching other code. The table must keep at least one entry, because that count is a
// divisor.
constexpr HouseAdvert kHouseAdverts[] = {
    {"Your Plush House", "Every win brings furniture home.\nBuild all the rooms!", 0.86f, 0.47f, 0.22f},
    {"The Destroy Gun", "One shot, a whole building down.\nTry it in your next level!", 0.78f, 0.2f, 0.25f},
    {"New Skins in the Shop", "Dress your sniper.\nFresh looks every week!", 0.2f, 0.55f, 0.45f},
};

// A banner refreshes, and pays again, this often while it is on screen.
constexpr double kBannerRefreshSeconds = 30.0;
// A banner whose load failed tries again after this long.
constexpr double kBannerRetrySeconds = 30.0;

// Maps the three mediation formats to kinds. App open and banner have no format, so this never
// yields them; they reach the network through their own calls.
AdKind KindOf(FullScreenFormat format) {
    switch (format) {
    case FullScreenFormat::Interstitial:
        return AdKind::Interstitial;
    case FullScreenFormat::Rewarded:
        return AdKind::Rewarded;
    default:
        return AdKind::RewardedInterstitial;
    }
}

ErrorInfo Error(int code, const char* name, const char* message) {
    return {code, name, message};
}

// The country of the desktop's locale ("en_GB.UTF-8" gives "GB"); empty when it has none.
std::string LocaleCountry() {
    // The first variable that is set and not empty decides, even if it names no country: LC_ALL=C
    // with LANG=en_GB.UTF-8 gives an empty result, because "C" has no underscore.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value)
            continue;
        std::string text(value);
        const auto underscore = text.find('_');
        // Two characters must follow the underscore. In "en_GB" it sits at 2 and 2 + 3 = 5 fits
        // the length of 5; "en_G" has length 4 and is turned down before substr could return a
        // single letter.
        if (underscore == std::string::npos || underscore + 3 > text.size())
            return "";
        std::string country = text.substr(underscore + 1, 2);
        if (!std::isupper(static_cast<unsigned char>(country[0])) ||
            !std::isupper(static_cast<unsigned char>(country[1])))
            return "";
        return country;
    }
    return "";
}

} // namespace

const char* ToString(AdKind kind) {
    switch (kind) {
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::Rewarded:
        return "rewarded";
    case AdKind::RewardedInterstitial:
        return "rewarded_interstitial";
    case AdKind::AppOpen:
        return "app_open";
    case AdKind::Banner:
        return "banner";
    }
    return "";
}

// Compares against ToString, so the spellings live in one place; a new kind must also join this
// list to be found. The match is exact: "app_open" is found, "App_Open" gives nullopt.
std::optional<AdKind> AdKindFromString(const std::string& name) {
    for (AdKind k : {AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial, AdKind::AppOpen,
                     AdKind::Banner})
        if (name == ToString(k))
            return k;
    return std::nullopt;
}

// ---- the SDK faces; each outlives the network safely by forgetting it ----

class LocalMediationSdk final : public Sdk::IMediationSdk {
public:
    explicit LocalMediationSdk(LocalAdNetwork& net) : net_(&net) {}
    // From here on loads and shows do nothing and raise no failure event, and IsReady answers
    // false. The game may hold its shared pointer longer than the network lives, so each method
    // that forwards tests net_ first.
    void Detach() { net_ = nullptr; }

    void SetSdkInitializedHandler(std::function<void(const Sdk::SdkConfiguration&)> handler) override {
        initialized_ = std::move(handler);
    }
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void SetSdkKey(const std::string& sdkKey) override { sdkKey_ = sdkKey; }
    void Initialize() override {
        if (!net_)
            return;
        // Set at once, so Configuration() has the country before the initialized handler runs. The
        // entry goes straight into loads_ rather than through StartLoad: starting up can't fail,
        // uses no scripted failure and isn't counted as a load.
        configuration_.countryCode = LocaleCountry();
        // Starting takes one load's latency, as the real SDK's network round trip does.
        net_->loads_.push_back({AdKind::Interstitial, "", net_->tuning_.latencySeconds, [this](auto) {
                                    if (initialized_)
                                        initialized_(configuration_);
                                }});
    }
    Sdk::SdkConfiguration Configuration() const override { return configuration_; }

    void SetEvents(FullScreenFormat format, Sdk::FullScreenEvents events) override {
        // The format's enum value is the index, so the formats must stay within 0 to 2 to fit the
        // array.
        events_[static_cast<int>(format)] = std::move(events);
    }
    void Load(FullScreenFormat format, const std::string& unit) override {
        if (net_)
            net_->LoadFullScreen(format, unit);
    }
    bool IsReady(FullScreenFormat format, const std::string& unit) const override {
        return net_ && net_->IsReady(KindOf(format), unit);
    }
    void Show(FullScreenFormat format, const std::string& unit, const std::string& placement) override {
        if (net_)
            net_->ShowFullScreen(format, unit, placement);
    }

    void SetBannerEvents(Sdk::BannerEvents events) override { banner_ = std::move(events); }
    void CreateBanner(const std::string& unit, Sdk::AdViewPosition) override {
        if (net_)
            net_->CreateStrip(true, unit);
    }
    void SetBannerBackgroundColor(const std::string&, Sdk::Color) override {}
    void ShowBanner(const std::string& unit) override {
        if (net_)
            net_->SetStripVisible(true, unit, true);
    }
    void HideBanner(const std::string& unit) override {
        if (net_)
            net_->SetStripVisible(true, unit, false);
    }
    void CreateMRec(const std::string& unit, Sdk::AdViewPosition) override {
        if (net_)
            net_->CreateStrip(false, unit);
    }
    void ShowMRec(const std::string& unit) override {
        if (net_)
            net_->SetStripVisible(false, unit, true);
    }
    void HideMRec(const std::string& unit) override {
        if (net_)
            net_->SetStripVisible(false, unit, false);
    }

    // The network asks for the handlers when a queued callback runs, not when the request was
    // made, so a SetEvents call in between takes effect for results still on their way.
    const Sdk::FullScreenEvents& events(FullScreenFormat format) const {
        return events_[static_cast<int>(format)];
    }
    const Sdk::BannerEvents& bannerEvents() const { return banner_; }

private:
    LocalAdNetwork* net_;
    std::function<void(const Sdk::SdkConfiguration&)> initialized_;
    Sdk::SdkConfiguration configuration_;
    std::string userId_, sdkKey_;
    Sdk::FullScreenEvents events_[3];
    Sdk::BannerEvents banner_;
};

class LocalAppOpenAd final : public Sdk::IAppOpenAd, public std::enable_shared_from_this<LocalAppOpenAd> {
public:
    LocalAppOpenAd(LocalAdNetwork& net, std::string unit) : net_(&net), unit_(std::move(unit)) {}
    void Detach() { net_ = nullptr; }
    void SetEvents(Sdk::AppOpenAdEvents events) override { events_ = std::move(events); }
    void Show() override {
        if (!net_)
            return;
        // shown_ is set only after a successful show, so an advert refused because another was on
        // screen can be tried again, while one that was shown is used up for good. The callback
        // captures the handler and the flag by value and doesn't need this object to exist when it
        // runs.
        if (shown_ || !net_->ShowAppOpen(*this)) {
            auto failed = events_.failedToPresent;
            const bool again = shown_;
            net_->Post([failed, again] {
                if (failed)
                    failed(again ? Error(-1, "AdAlreadyUsed", "The app open ad was already shown.")
                                 : Error(-2, "AdShowing", "Another advert is on screen."));
            });
            return;
        }
        shown_ = true;
    }
    const Sdk::AppOpenAdEvents& events() const { return events_; }
    const std::string& unit() const { return unit_; }

private:
    LocalAdNetwork* net_;
    std::string unit_;
    Sdk::AppOpenAdEvents events_;
    bool shown_ = false;
};

class LocalMobileAdsSdk final : public Sdk::IMobileAdsSdk {
public:
    explicit LocalMobileAdsSdk(LocalAdNetwork& net) : net_(&net) {}
    // The game owns the app open adverts; this list holds weak pointers and reaches the ones still
    // alive, so that none keeps a pointer to a network that is gone.
    void Detach() {
        net_ = nullptr;
        for (auto& ad : ads_)
            if (auto live = ad.lock())
                live->Detach();
    }
    void LoadAppOpenAd(const std::string& unit, Sdk::ScreenOrientation, const Sdk::AdRequest&,
                       LoadCompletion completion) override {
        if (!net_)
            return;
        net_->StartLoad(AdKind::AppOpen, unit, [this, unit, completion](std::optional<ErrorInfo> error) {
            if (!completion)
                return;
            if (error) {
                completion(nullptr, error);
                return;
            }
            // Each successful load makes a new single-use advert. It must be owned by a
            // shared_ptr, since ShowAppOpen calls shared_from_this. It joins ads_ before the
            // completion runs so that Detach can find it, and expired entries are dropped first to
            // keep the list from growing with every load.
            auto ad = std::make_shared<LocalAppOpenAd>(*net_, unit);
            ads_.erase(std::remove_if(ads_.begin(), ads_.end(), [](auto& w) { return w.expired(); }),
                       ads_.end());
            ads_.push_back(ad);
            completion(ad, std::nullopt);
        });
    }

private:
    LocalAdNetwork* net_;
    std::vector<std::weak_ptr<LocalAppOpenAd>> ads_;
};

class LocalAttributionSdk final : public Sdk::IAttributionSdk {
public:
    LocalAttributionSdk(LocalAdNetwork& net, std::string id) : net_(&net), id_(std::move(id)) {}
    void Detach() { net_ = nullptr; }
    std::string AttributionId() const override { return id_; }
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
        if (!net_)
            return;
        // Bounded: a long session keeps the latest events only.
        auto& log = net_->attribution_;
        if (log.size() >= 256)
            log.erase(log.begin());
        log.push_back({name, values});
    }

private:
    LocalAdNetwork* net_;
    std::string id_;
};

class LocalReachability final : public Sdk::IReachability {
public:
    explicit LocalReachability(LocalAdNetwork& net) : net_(&net) {}
    void Detach() { net_ = nullptr; }
    bool IsReachable() const override { return net_ && net_->online(); }

private:
    LocalAdNetwork* net_;
};

// ---- the network ----

struct LocalAdNetwork::Session {
    AdKind kind;
    // Means nothing for an app open advert, which keeps this default; code that reads the format
    // must first rule that kind out, as ClickAdvert and Close do.
    FullScreenFormat format = FullScreenFormat::Interstitial;
    std::string unit, placement;
    // Seconds left to run. The last tick can take it below zero, so onScreen() clamps it.
    double remaining = 0;
    // Set once when the time runs out. The advert stays open after that until it is closed; the
    // flag keeps Tick from granting a second reward.
    bool finished = false;
    float pausedTimeScale = 1;
    // Null for the mediation formats, which is how Close and ClickAdvert tell the two apart.
    // Holding it keeps the advert alive while it is on screen, even if the game lets go of it.
    std::shared_ptr<LocalAppOpenAd> appOpen;
    std::unique_ptr<AdOverlayView> view;
};

struct LocalAdNetwork::Strip {
    std::string unit;
    // For a banner whose load failed, remaining in here is the countdown to the next try.
    Unit state;
    // What the game last asked for, which can differ from what is visible: a banner shown before
    // its load ends appears when the load succeeds.
    bool wanted = false;
    // Seconds on screen since the last impression; time spent hidden doesn't count.
    double shownFor = 0;
    std::unique_ptr<AdStripView> view;
};

LocalAdNetwork::LocalAdNetwork(engine::Engine& engine, const GameBuildSettings& settings, uint32_t seed)
    : engine_(engine), accounts_(settings.ads), tuning_(settings.localNetwork), random_(seed) {
    mediation_ = std::make_shared<LocalMediationSdk>(*this);
    mobileAds_ = std::make_shared<LocalMobileAdsSdk>(*this);
    // This install's id: fixed by the seed, so runs replay; nothing is stored.
    char id[40];
    // The text needs 6 + 8 + 1 + 8 characters and a terminator, 24 bytes of the 40.
    std::snprintf(id, sizeof id, "local-%08x-%08x", static_cast<unsigned>(random_()),
                  static_cast<unsigned>(random_()));
    attributionSdk_ = std::make_shared<LocalAttributionSdk>(*this, id);
    reachability_ = std::make_shared<LocalReachability>(*this);
    // Only a starting value: a later ForceOnline replaces it, and ForceOnline(nullopt) hands the
    // question to the application's own check, whatever this setting said.
    if (settings.offline)
        forcedOnline_ = false;
    // Registered last, so that the first update finds the SDK objects in place.
    engine_.AddSubsystem(this);
}

LocalAdNetwork::~LocalAdNetwork() {
    // Leaves the engine first so that no further update arrives, then cuts the SDK objects loose,
    // since the game may still hold them.
    engine_.RemoveSubsystem(this);
    mediation_->Detach();
    mobileAds_->Detach();
    attributionSdk_->Detach();
    reachability_->Detach();
    if (session_ && session_->appOpen)
        session_->appOpen->Detach();
}

Sdk::AdPlatform LocalAdNetwork::Platform() {
    return {mediation_, mobileAds_, attributionSdk_, reachability_, accounts_};
}

// Queues failures for coming loads, with nullopt matching any kind. After (Rewarded, 2) and
// (nullopt, 1), three rewarded loads in a row fail and the fourth is judged normally, while an
// interstitial load skips the first entry and uses up the second. Counts of zero or less are
// ignored, because LoadOutcome counts down to exactly zero.
void LocalAdNetwork::ScriptFailures(std::optional<AdKind> kind, int count) {
    if (count > 0)
        scriptedFailures_.emplace_back(kind, count);
}

void LocalAdNetwork::ForceOnline(std::optional<bool> online) {
    forcedOnline_ = online;
}

bool LocalAdNetwork::online() const {
    if (forcedOnline_)
        return *forcedOnline_;
    return engine::Application::IsInternetReachable();
}

bool LocalAdNetwork::KnownUnit(AdKind kind, const std::string& unit) const {
    // An account value that isn't configured is an empty string, so without this test an empty
    // unit would match it and load.
    if (unit.empty())
        return false;
    switch (kind) {
    case AdKind::Interstitial:
        return unit == accounts_.interstitialAdUnitId;
    case AdKind::Rewarded:
        return unit == accounts_.rewardedAdUnitId;
    case AdKind::RewardedInterstitial:
        return IsMediationUnitId(unit) && unit == accounts_.rewardedInterstitialAdUnitId;
    case AdKind::Banner:
        return unit == accounts_.bannerAdUnitId;
    case AdKind::AppOpen:
        return std::find(accounts_.appOpenAdUnitIds.begin(), accounts_.appOpenAdUnitIds.end(), unit) !=
               accounts_.appOpenAdUnitIds.end();
    }
    return false;
}

// The order of the checks decides which error is reported: a scripted failure comes before a wrong
// unit, which comes before the network and the fill odds. Scripted tests therefore get their
// failure even for an unknown unit or while offline.
std::optional<ErrorInfo> LocalAdNetwork::LoadOutcome(AdKind kind, const std::string& unit) {
    for (auto it = scriptedFailures_.begin(); it != scriptedFailures_.end(); ++it)
        if (!it->first || *it->first == kind) {
            // The erase invalidates the iterator, which is harmless only because the function
            // returns right after it.
            if (--it->second == 0)
                scriptedFailures_.erase(it);
            return Error(204, "NoFill", "No fill (scripted).");
        }
    if (!KnownUnit(kind, unit))
        return Error(-5603, "InvalidAdUnitId", "The ad unit is not one of this game's.");
    if (!online())
        return Error(-1009, "NoNetwork", "The network cannot be reached.");
    // The draw lies in [0, 1): with a fill rate of 0.25, a draw of 0.2 fills and 0.3 doesn't.
    // Rates of 1 and above, or 0 and below, settle the outcome without a draw and so leave the
    // random sequence where it was.
    if (tuning_.fillRate < 1.0 && (tuning_.fillRate <= 0.0 || std::uniform_real_distribution<double>(
                                                                  0.0, 1.0)(random_) >= tuning_.fillRate))
        return Error(204, "NoFill", "No fill.");
    return std::nullopt;
}

void LocalAdNetwork::StartLoad(AdKind kind, const std::string& unit,
                               std::function<void(std::optional<ErrorInfo>)> done) {
    // The outcome is worked out when the latency has passed, not when the load is requested, so
    // losing the network during the wait fails the load. It is counted before done runs, so a
    // handler sees counters that include its own load.
    loads_.push_back({kind, unit, tuning_.latencySeconds, [this, kind, unit, done](std::optional<ErrorInfo>) {
                          auto error = LoadOutcome(kind, unit);
                          ++(error ? counters_.failedLoads : counters_.loaded);
                          done(error);
                      }});
}

bool LocalAdNetwork::IsReady(AdKind kind, const std::string& unit) const {
    auto it = units_.find({kind, unit});
    return it != units_.end() && it->second.ready;
}

double LocalAdNetwork::RevenueOf(AdKind kind) const {
    switch (kind) {
    case AdKind::Interstitial:
        return tuning_.interstitialRevenue;
    case AdKind::Rewarded:
    case AdKind::RewardedInterstitial:
        return tuning_.rewardedRevenue;
    case AdKind::AppOpen:
        return tuning_.appOpenRevenue;
    case AdKind::Banner:
        return tuning_.bannerRevenue;
    }
    return 0;
}

double LocalAdNetwork::DurationOf(AdKind kind) const {
    switch (kind) {
    case AdKind::Rewarded:
    case AdKind::RewardedInterstitial:
        return tuning_.rewardedSeconds;
    case AdKind::AppOpen:
        return tuning_.appOpenSeconds;
    default:
        return tuning_.interstitialSeconds;
    }
}

AdInfo LocalAdNetwork::InfoFor(const std::string& unit, const std::string& placement, AdKind kind) const {
    return {unit, "LocalHouseAds", placement, RevenueOf(kind)};
}

void LocalAdNetwork::LoadFullScreen(FullScreenFormat format, const std::string& unit) {
    const AdKind kind = KindOf(format);
    Unit& state = units_[{kind, unit}];
    // Asking again while one is loading or waiting to be shown changes nothing, as with an SDK.
    if (state.loading || state.ready)
        return;
    state.loading = true;
    StartLoad(kind, unit, [this, format, kind, unit](std::optional<ErrorInfo> error) {
        // Looked up again by key rather than through a captured reference. Both flags are settled
        // before the handlers run: a loadFailed handler can ask for the same unit again at once,
        // and a loaded handler finds IsReady true.
        Unit& s = units_[{kind, unit}];
        s.loading = false;
        s.ready = !error;
        const auto& handlers = mediation_->events(format);
        if (error) {
            if (handlers.loadFailed)
                handlers.loadFailed(unit, *error);
        } else if (handlers.loaded) {
            handlers.loaded(unit, InfoFor(unit, "", kind));
        }
    });
}

void LocalAdNetwork::ShowFullScreen(FullScreenFormat format, const std::string& unit,
                                    const std::string& placement) {
    const AdKind kind = KindOf(format);
    auto it = units_.find({kind, unit});
    if (session_ || it == units_.end() || !it->second.ready) {
        // Taken now because the session may have closed by the time the callback runs, which would
        // turn "another advert is on screen" into "not loaded". A show refused as busy leaves the
        // unit ready, so its load isn't lost.
        const bool busy = session_ != nullptr;
        Post([this, format, unit, placement, kind, busy] {
            const auto& handlers = mediation_->events(format);
            if (handlers.displayFailed)
                handlers.displayFailed(unit,
                                       busy ? Error(-23, "AdShowing", "Another advert is on screen.")
                                            : Error(-24, "AdNotReady", "No advert is loaded for this unit."),
                                       InfoFor(unit, placement, kind));
        });
        return;
    }
    // The load is spent here, so the unit must be loaded again before its next show.
    it->second.ready = false;
    auto session = std::make_unique<Session>();
    session->kind = kind;
    session->format = format;
    session->unit = unit;
    session->placement = placement;
    // Posted ahead of Open, which posts the loss of focus, so the game hears displayed, then
    // revenuePaid, then that it went to the background.
    Post([this, format, unit, placement, kind] {
        const auto& handlers = mediation_->events(format);
        const AdInfo info = InfoFor(unit, placement, kind);
        if (handlers.displayed)
            handlers.displayed(unit, info);
        if (handlers.revenuePaid)
            handlers.revenuePaid(unit, info);
    });
    Open(std::move(session));
}

// Returns false without raising an event when an advert is already open; the caller's Show reports
// that failure.
bool LocalAdNetwork::ShowAppOpen(LocalAppOpenAd& ad) {
    if (session_)
        return false;
    auto session = std::make_unique<Session>();
    session->kind = AdKind::AppOpen;
    session->unit = ad.unit();
    session->appOpen = ad.shared_from_this();
    const auto events = ad.events();
    const double revenue = RevenueOf(AdKind::AppOpen);
    Post([events, revenue] {
        if (events.presented)
            events.presented();
        if (events.impression)
            events.impression();
        // The amount goes out as whole millionths of a dollar: 0.008 becomes 8000. Rounding rather
        // than truncating keeps a product such as 7999.999 from losing a unit.
        if (events.paid)
            events.paid({"USD", static_cast<int64_t>(std::llround(revenue * 1e6))});
    });
    Open(std::move(session));
    return true;
}

// The one place where a session starts, for both mediation and app open adverts. Callers must have
// checked that session_ is empty, as the assignment below would drop an open session without its
// closing events.
void LocalAdNetwork::Open(std::unique_ptr<Session> session) {
    ++counters_.shown;
    session->remaining = DurationOf(session->kind);
    const HouseAdvert& advert = kHouseAdverts[houseAdvert_++ % std::size(kHouseAdverts)];
    const bool rewarded = session->kind == AdKind::Rewarded || session->kind == AdKind::RewardedInterstitial;
    session->view =
        std::make_unique<AdOverlayView>(rewarded ? "Rewarded ad" : "Ad", advert, [this] { Close(true); });
    session->view->SetSecondsLeft(session->remaining);
    // A full-screen advert takes the phone away from the game: play stops under it, and the
    // game hears that it went to the background.
    session->pausedTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    session_ = std::move(session);
    Post([this] { engine_.SetApplicationFocused(false); });
}

std::optional<LocalAdNetwork::OnScreen> LocalAdNetwork::onScreen() const {
    if (!session_)
        return std::nullopt;
    return OnScreen{session_->kind,
                    session_->unit,
                    session_->placement,
                    std::max(0.0, session_->remaining),
                    session_->view->closeButtonShown(),
                    session_->view->closeButtonPath()};
}

// Runs on unscaled time. When the countdown ends the advert isn't closed; only its finished state
// is set and, for the two rewarded kinds, the reward is posted. A rewarded advert closed with
// CloseAdvert before that moment grants nothing.
void LocalAdNetwork::Tick(double seconds) {
    if (!session_ || session_->finished)
        return;
    session_->remaining -= seconds;
    session_->view->SetSecondsLeft(session_->remaining);
    if (session_->remaining > 0)
        return;
    session_->finished = true;
    if (session_->kind != AdKind::Rewarded && session_->kind != AdKind::RewardedInterstitial)
        return;
    // Watched to the end: the reward is granted while the advert is still on screen.
    ++counters_.rewards;
    Post([this, format = session_->format, unit = session_->unit, placement = session_->placement,
          kind = session_->kind] {
        const auto& handlers = mediation_->events(format);
        if (handlers.rewardReceived)
            handlers.rewardReceived(unit, {"coins", 1}, InfoFor(unit, placement, kind));
    });
}

bool LocalAdNetwork::CloseAdvert() {
    if (!session_)
        return false;
    Close(true);
    return true;
}

void LocalAdNetwork::Close(bool) {
    if (!session_)
        return;
    // Taken out of session_ first, so the network counts as free from here on and a hidden or
    // closed handler can show the next advert straight away.
    std::unique_ptr<Session> done = std::move(session_);
    // Play resumes as it was, unless the game set its own pace while the advert ran.
    if (engine::Time::timeScale() == 0.0f)
        engine::Time::SetTimeScale(done->pausedTimeScale);
    if (done->appOpen) {
        auto closed = done->appOpen->events().closed;
        Post([closed] {
            if (closed)
                closed();
        });
    } else {
        Post(
            [this, format = done->format, unit = done->unit, placement = done->placement, kind = done->kind] {
                const auto& handlers = mediation_->events(format);
                if (handlers.hidden)
                    handlers.hidden(unit, InfoFor(unit, placement, kind));
            });
    }
    // Comes after the hidden or closed event, so the game learns that the advert is gone before it
    // hears that it has focus again.
    Post([this] { engine_.SetApplicationFocused(true); });
}

// A full-screen advert takes the click ahead of a banner beneath it. An app open advert takes
// none, so the call returns false and counts nothing.
bool LocalAdNetwork::ClickAdvert() {
    if (session_) {
        if (session_->appOpen)
            return false;
        ++counters_.clicks;
        Post([this, format = session_->format, unit = session_->unit, placement = session_->placement,
              kind = session_->kind] {
            const auto& handlers = mediation_->events(format);
            if (handlers.clicked)
                handlers.clicked(unit, InfoFor(unit, placement, kind));
        });
        return true;
    }
    if (!bannerVisible())
        return false;
    ++counters_.clicks;
    Post([this, unit = banner_->unit] {
        const auto& handlers = mediation_->bannerEvents();
        if (handlers.clicked)
            handlers.clicked(unit, InfoFor(unit, "", AdKind::Banner));
    });
    return true;
}

// ---- banner and medium rectangle ----

void LocalAdNetwork::CreateStrip(bool banner, const std::string& unit) {
    auto& strip = banner ? banner_ : mrec_;
    // Asking again for the same unit keeps the strip, its load and its visibility. Another unit
    // replaces the strip, and the new one starts hidden with nothing wanted.
    if (strip && strip->unit == unit)
        return;
    strip = std::make_unique<Strip>();
    strip->unit = unit;
    strip->view = std::make_unique<AdStripView>(banner ? AdStripView::Kind::Banner : AdStripView::Kind::MRec);
    if (!banner) {
        // The medium rectangle is a house advert of our own: nothing to load, nothing paid.
        strip->state.ready = true;
        return;
    }
    strip->state.loading = true;
    StartLoad(AdKind::Banner, unit, [this, unit](std::optional<ErrorInfo> error) {
        // The strip may have been replaced by one for another unit while this load was under way;
        // its result must not touch the new one.
        if (!banner_ || banner_->unit != unit)
            return;
        banner_->state.loading = false;
        banner_->state.ready = !error;
        const auto& handlers = mediation_->bannerEvents();
        if (error) {
            banner_->state.remaining = kBannerRetrySeconds;
            if (handlers.loadFailed)
                handlers.loadFailed(unit, *error);
            return;
        }
        if (handlers.loaded)
            handlers.loaded(unit, InfoFor(unit, "", AdKind::Banner));
        // Catches up with a show request made during the load. The impression is raised here
        // because SetStripVisible could not show the banner yet.
        banner_->view->SetVisible(banner_->wanted);
        if (banner_->wanted)
            BannerImpression();
    });
}

void LocalAdNetwork::SetStripVisible(bool banner, const std::string& unit, bool visible) {
    auto& strip = banner ? banner_ : mrec_;
    if (!strip || strip->unit != unit)
        return;
    const bool wasShown = strip->view->visible();
    strip->wanted = visible;
    strip->view->SetVisible(visible && strip->state.ready);
    // Only the change from hidden to visible pays, so repeated show calls earn nothing more.
    // Hiding and showing again does count as a new impression and restarts the 30 seconds.
    if (banner && !wasShown && strip->view->visible()) {
        strip->shownFor = 0;
        BannerImpression();
    }
}

// Needs an existing banner_. The unit is copied into the callback, so the event names the right
// banner even if it is replaced before the callback runs. A banner left on screen for 65 seconds
// pays at about 0, 30 and 60 seconds, 0.0018 dollars at the default rate.
void LocalAdNetwork::BannerImpression() {
    Post([this, unit = banner_->unit] {
        const auto& handlers = mediation_->bannerEvents();
        if (handlers.revenuePaid)
            handlers.revenuePaid(unit, InfoFor(unit, "", AdKind::Banner));
    });
}

bool LocalAdNetwork::bannerVisible() const {
    return banner_ && banner_->view->visible();
}

bool LocalAdNetwork::mrecVisible() const {
    return mrec_ && mrec_->view->visible();
}

// ---- the frame ----

void LocalAdNetwork::AfterUpdate(float, float unscaledDeltaTime) {
    // Time must be unscaled: an open advert sets the time scale to 0, and a scaled delta would
    // stop its own countdown and the loads with it.
    const double dt = unscaledDeltaTime;
    // Loads finishing this frame; their completions may start new loads, which wait their turn.
    std::vector<PendingLoad> due;
    for (auto it = loads_.begin(); it != loads_.end();) {
        it->remaining -= dt;
        if (it->remaining <= 0) {
            due.push_back(std::move(*it));
            it = loads_.erase(it);
        } else {
            ++it;
        }
    }
    // Posted before the queue is drained below, so a finished load reports in this same frame.
    // With a latency of 0.5 and updates of 0.25 seconds, the handler runs in the second update
    // after the request.
    for (auto& load : due)
        Post([done = std::move(load.done)] { done(std::nullopt); });

    Tick(dt);

    if (banner_ && !banner_->state.loading) {
        if (!banner_->state.ready) {
            banner_->state.remaining -= dt;
            if (banner_->state.remaining <= 0) {
                // CreateStrip ignores a unit that already has a strip, so the failed one must go
                // first. Its unit and wanted flag are copied out beforehand, and the flag is put
                // back so that a banner the game had asked for appears once the retry succeeds.
                const std::string unit = banner_->unit;
                const bool wanted = banner_->wanted;
                banner_.reset();
                CreateStrip(true, unit);
                banner_->wanted = wanted;
            }
        } else if (banner_->view->visible() && (banner_->shownFor += dt) >= kBannerRefreshSeconds) {
            banner_->shownFor = 0;
            BannerImpression();
        }
    }

    // Events raised by handlers run on the next frame, so one frame never loops forever.
    std::deque<std::function<void()>> now;
    // The handlers may post new events while this loop runs; adding to the deque being walked
    // would invalidate its iterators, so the batch is moved to a local one.
    now.swap(events_);
    for (auto& event : now)
        event();
}

} // namespace VantorTeam::Sdk::Services::Ads::Local
