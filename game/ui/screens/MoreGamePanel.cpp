/*
 * Fills a row of slots with promoted games picked at random from a list that all panels share.
 * Start redraws at once if the list is already in memory; otherwise it sends a web request, or
 * falls back to the kept copy when none can be sent. Both routes end in OnLoadAdData, which parses
 * the text, stores it in data() and calls HandleData to fill the slots. Update then calls
 * HandleData again on a timer, without fetching anything.
 */
#include "game/ui/screens/MoreGamePanel.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebRequest.h"
#include "engine/ui/Button.h"
#include "game/data/keys/ServiceKeys.h"
#include "game/promo/PackageUtils.h"
#include "game/promo/PromotionServices.h"

void MoreGamePanel::Describe(engine::Fields<MoreGamePanel>& f) {
    UICanvas::Describe(f);
    f.Field("listGames", &MoreGamePanel::listGames);
    f.Field("btnClose", &MoreGamePanel::btnClose);
    f.Field("PromoteDefault", &MoreGamePanel::PromoteDefault);
    f.Field("timeToLoadPromo", &MoreGamePanel::timeToLoadPromo);
}

// The static starts empty and outlives every panel. It is returned by reference, so the assignment
// in OnLoadAdData is what later panels find in Start.
std::optional<AppPromotion>& MoreGamePanel::data() {
    static std::optional<AppPromotion> shared;
    return shared;
}

std::string MoreGamePanel::VantorPromoJsonCache() const {
    if (!engine::Application::HasContext())
        return PromoteDefault;
    return engine::Application::prefs().GetString(keys::kPromoJsonCache.name, PromoteDefault);
}

void MoreGamePanel::SetVantorPromoJsonCache(const std::string& json) {
    if (!engine::Application::HasContext())
        return;
    engine::Application::prefs().SetString(keys::kPromoJsonCache.name, json);
    engine::Application::prefs().Save();
}

bool MoreGamePanel::IntenetAvaiable() {
    return engine::Application::IsInternetReachable();
}

// The slash check lets the endpoint be configured with or without a closing slash. The package
// name is encoded so that its characters cannot break the query apart.
std::string MoreGamePanel::RequestUrl() {
    PromotionServices* services = PromotionServices::Current();
    if (!services || services->endpoint.empty())
        return "";
    std::string base = services->endpoint;
    if (!base.ends_with('/'))
        base += '/';
    return base + "cross_promotion?PackageName=" + engine::EncodeUrlComponent(services->packageName) +
           "&Platform=0";
}

void MoreGamePanel::Awake() {
    if (btnClose)
        btnClose->onClick.AddListener([this] { OnBackPressed(); });
}

void MoreGamePanel::Start() {
    // Set before any HandleData call, because the slots receive it through LoadInfo.
    type = TypeMoreGamePanel::EndGame_SceneLevel;
    // Slots start hidden and HandleData shows only those it fills, so with 5 slots and 2 games the
    // last 3 stay hidden.
    for (const auto& slot : listGames)
        if (slot)
            slot->gameObject().SetActive(false);
    sinceRedraw_ = 0.0f;
    if (data()) {
        HandleData();
        return;
    }
    PromotionServices* services = PromotionServices::Current();
    const std::string url = RequestUrl();
    if (IntenetAvaiable() && services && services->web && engine::IsBrowsableUrl(url)) {
        engine::WebRequest request;
        request.url = url;
        request.timeoutMs = services->timeoutMs;
        // The reply can come after the panel is gone, so the callback holds a Ref and checks it
        // instead of capturing `this`.
        engine::Ref<MoreGamePanel> self(this);
        if (services->web->Send(std::move(request), [self](const engine::WebResponse& r) {
                if (MoreGamePanel* panel = self.get())
                    panel->OnReply(r);
            }))
            return;
    }
    // Reached when no request could be made or Send refused it; an accepted request returns above
    // and continues in OnReply.
    OnLoadAdData(VantorPromoJsonCache());
}

void MoreGamePanel::OnReply(const engine::WebResponse& response) {
    // Needed by the trial parse but not logged here: OnLoadAdData parses the text again and
    // reports the skipped entries.
    std::vector<std::string> skipped;
    // Only a list that reads as one replaces the kept copy; anything else leaves the last good
    // list in use.
    if (response.Ok() && ParseAppPromotion(response.body, skipped)) {
        SetVantorPromoJsonCache(response.body);
    } else {
        engine::Debug::Log("promotion list not received: " +
                           (response.error.empty() ? "HTTP status " + std::to_string(response.status) +
                                                         (response.Ok() ? ", not a list" : "")
                                                   : response.error));
    }
    // Success and failure both read the preferences back, so a new list and an old one are loaded
    // the same way.
    OnLoadAdData(VantorPromoJsonCache());
}

void MoreGamePanel::OnLoadAdData(const std::string& jsonData) {
    if (jsonData.empty())
        return;
    std::vector<std::string> skipped;
    std::optional<AppPromotion> parsed = ParseAppPromotion(jsonData, skipped);
    for (const auto& why : skipped)
        engine::Debug::Log("promotion entry skipped: " + why);
    // A failed parse returns before the assignment, so a list already in data() is kept.
    if (!parsed) {
        engine::Debug::Log("the promotion list is not a JSON object");
        return;
    }
    data() = std::move(parsed);
    HandleData();
}

void MoreGamePanel::HandleData() {
    const auto& loaded = data();
    if (!loaded || !loaded->App || loaded->App->empty())
        return;
    // A copy, because entries are removed and moved out below while the shared list must stay
    // whole for the next redraw.
    std::vector<PromotionConfig> games = *loaded->App;
    // Runs from the back so that an erase shifts only entries already checked; for 3 games i is 2,
    // 1, 0.
    for (std::size_t i = games.size(); i-- > 0;)
        if (PackageUtils::CheckInstalled(games[i].PackageName))
            games.erase(games.begin() + static_cast<std::ptrdiff_t>(i));
    for (const auto& slot : listGames) {
        if (games.empty())
            return;
        // The pick is used as an index, so this relies on Range leaving out its upper bound: 3
        // games give 0, 1 or 2.
        const int pick = engine::Random::Range(0, static_cast<int>(games.size()));
        PromotionConfig entry = std::move(games[static_cast<std::size_t>(pick)]);
        // Removing the entry keeps it from being drawn for a second slot in the same pass.
        games.erase(games.begin() + pick);
        if (!slot)
            continue;
        slot->gameObject().SetActive(true);
        slot->LoadInfo(entry, type);
    }
}

void MoreGamePanel::Update() {
    // Zero or a negative interval turns the redraw off.
    if (timeToLoadPromo <= 0.0f)
        return;
    sinceRedraw_ += engine::Time::unscaledDeltaTime();
    if (sinceRedraw_ < timeToLoadPromo)
        return;
    // Restarts from zero, so any overshoot is dropped rather than carried into the next interval.
    sinceRedraw_ = 0.0f;
    HandleData();
}
