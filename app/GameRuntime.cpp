/*
 * Builds a whole game run from the parsed options and takes it down again. Create works in order
 * of dependency: content folder, registry and asset database, then the locked data folder, log,
 * preferences and settings, then the engine with its subsystems and services, and last the scene
 * list. When a step fails it returns null with the reason in error, and the destructor clears up
 * what exists so far. Resources and the service classes also get plain pointers to parts owned
 * here, which the destructor takes back before those parts go. StartGame and Tick then drive the
 * engine.
 */
#include "app/GameRuntime.h"

#include "app/ContentLocation.h"
#include "app/GameComponents.h"
#include "engine/anim/AnimRegistration.h"
#include "engine/anim/AnimatorSubsystem.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshContentRules.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/BackInput.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/GamepadInput.h"
#include "engine/platform/LogFile.h"
#include "engine/platform/ProcessLaunch.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/RenderAssets.h"
#include "engine/tween/TweenSubsystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Sprite.h"
#include "game/combat/destruction/BrickLayers.h"
#include "game/content/ContentRules.h"
#include "game/enemies/EnemyRegistration.h"
#include "game/enemies/parts/ThrownLayers.h"
#include "game/flow/pool/SimplePool.h"
#include "game/promo/PromotionServices.h"
#include "services/ads/AdManager.h"
#include "services/ads/local/LocalAdNetwork.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/EventUploader.h"
#include "services/analytics/RemoteConfigService.h"
#include "services/analytics/VantorRemoteConfig.h"
#include "services/extras/DesktopNotificationService.h"
#include "services/extras/ReminderTimer.h"
#include "services/extras/ReviewService.h"

#include <unistd.h>

namespace Notifications = VantorTeam::Sdk::Services::Notifications;
namespace Review = VantorTeam::Sdk::Services::Review;

namespace {

// Scripted, headless and bot runs keep the reminder schedule like any run but never set a
// timer with the user's service manager: tests must not leave timers behind.
class KeptOnlyTimer final : public Notifications::ReminderTimer {
public:
    bool Available(std::string*) const override { return true; }
    void Arm(std::optional<std::chrono::system_clock::time_point>) override {}
};

} // namespace

// True when none of the four unattended modes is on; a --windowed or --offline run still counts as
// a player's. StartPlatformServices uses this to choose between the real reminder timer and the
// one that does nothing.
bool IsPlayerRun(const CommandLine& options) {
    return !(options.headless || options.automation || options.script || options.autoplay);
}

std::filesystem::path OwnBinaryPath() {
    std::error_code ec;
    // On Linux this link names the running executable whatever the working directory or argv[0]
    // says. If it cannot be read the path comes back empty, and FindContentDir then skips the
    // installed folder.
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

namespace {

ContentLookup LocateContent(const std::optional<std::filesystem::path>& commandLine) {
    ContentSearch search;
    search.commandLine = commandLine;
    // getenv gives null for an unset variable, and a std::string must not be assigned from null. A
    // variable set to nothing counts as unset too, since FindContentDir tests for an empty string.
    if (const char* env = std::getenv("PLUSH_CONTENT_DIR"); env)
        search.environment = env;
    search.binary = OwnBinaryPath();
    search.sourceTree = PLUSH_SOURCE_CONTENT_DIR;
    return FindContentDir(search);
}

} // namespace

// Unlike Create, this drops the lookup's error and falls back to the source folder, even when
// PLUSH_CONTENT_DIR names a folder that does not exist. The path returned is therefore not sure to
// exist.
std::filesystem::path DefaultContentDir() {
    ContentLookup found = LocateContent(std::nullopt);
    return found.folder.empty() ? std::filesystem::path(PLUSH_SOURCE_CONTENT_DIR) : found.folder;
}

// Used for the running game's database and for both passes of ValidateContent, so that a check
// knows the same asset kinds as the game. A new kind belongs here, not in one of the callers.
void RegisterAssetKinds(engine::AssetDatabase& db) {
    engine::Sprite::RegisterKind(db);
    engine::RegisterRenderAssets(db);
    engine::RegisterAnimAssetKinds(db, &EnemyStateBehaviours());
    engine::RegisterAudioAssets(db);
}

std::unique_ptr<GameRuntime> GameRuntime::Create(const CommandLine& options, std::string& error) {
    std::unique_ptr<GameRuntime> rt(new GameRuntime());
    const ContentLookup content = LocateContent(options.contentDir);
    if (content.folder.empty()) {
        error = content.error;
        return nullptr;
    }
    rt->contentDir_ = content.folder;

    rt->registry_ = std::make_unique<engine::ComponentRegistry>();
    RegisterGameComponents(*rt->registry_);
    rt->assets_ = std::make_unique<engine::AssetDatabase>(rt->contentDir_, *rt->registry_);
    RegisterAssetKinds(*rt->assets_);
    // Such a runtime has no engine_ and no app_. ValidateContent manages with contentDir_ and
    // registry_, while StartGame, Tick and frame test for the missing engine.
    if (options.validateContent)
        return rt; // validation needs no saves and no engine

    std::string notice;
    engine::AppPaths paths = engine::ResolveAppPaths("plushsniper", options.dataDir, &notice);
    if (!notice.empty())
        std::fprintf(stderr, "plushsniper: %s\n", notice.c_str());
    // All three folders must exist before anything is opened in them: the lock and the databases
    // need data, settings.json needs config and the log needs state.
    for (const auto& dir : {paths.data, paths.config, paths.state}) {
        std::string dirError;
        if (!engine::EnsureDir(dir, &dirError)) {
            error = "cannot create " + dir.string() + ": " + dirError;
            return nullptr;
        }
    }
    // Taken before the preferences and the analytics queue are opened, so a second run on the same
    // folder stops here. The destructor does not release it by hand: as a member it goes after the
    // destructor's body, when those stores are already closed.
    rt->dataLock_ = engine::FolderLock::Acquire(paths.data, error);
    if (!rt->dataLock_)
        return nullptr;
    {
        // From here on what the game says on stderr, and the Debug log, also lands in a file
        // (after the lock: a second game on the same folder must not rotate the first's log).
        std::string logError;
        std::shared_ptr<engine::LogFile> log =
            engine::LogFile::Open(paths.state / "plushsniper.log", &logError);
        if (log) {
            // The lambda holds its own shared_ptr, so the log stays open after this block for as
            // long as the tee is set.
            engine::Debug::SetTee([log](int level, std::string_view line) { log->Write(level, line); });
            engine::Debug::Notice("log: " + log->path().string());
        } else {
            std::fprintf(stderr, "plushsniper: %s; no log file this run\n", logError.c_str());
        }
    }
    // The text from ResolveAppPaths may still be in here and would otherwise be logged again as a
    // message about the preferences.
    notice.clear();
    const std::filesystem::path prefsFile = paths.data / "prefs.db";
    auto prefs = engine::Prefs::Open(prefsFile, &notice);
    if (!notice.empty())
        engine::Debug::Notice(notice);
    // Gathered in a local list because app_, which takes them over, cannot be built before the
    // preferences are open.
    std::vector<std::string> playerNotices;
    if (!prefs) {
        // Still playable: what can be read is used and progress lives until the game closes.
        prefs = engine::Prefs::OpenInMemory(prefsFile, notice, &notice);
        if (!prefs) {
            error = "cannot open the saved preferences: " + notice;
            return nullptr;
        }
        engine::Debug::Notice(notice);
        playerNotices.push_back("Progress cannot be saved: " + prefs->unsavedReason());
    } else if (!prefs->playerNotice().empty()) {
        playerNotices.push_back(prefs->playerNotice());
    }
    // Both prefs and paths are moved away here, so from this line on the folders must be read
    // through app_->paths().
    rt->app_ = std::make_unique<engine::ApplicationContext>(std::move(prefs), std::move(paths));
    rt->app_->playerNotices = std::move(playerNotices);
    {
        // The desktop settings: a damaged file is kept aside, said in the log and once on screen.
        const engine::SettingsFile file(rt->app_->paths().config / "settings.json");
        auto loaded = file.LoadOrReset(options.resetSettings);
        for (const auto& note : loaded.notes)
            engine::Debug::Notice("settings: " + note);
        rt->app_->settings = loaded.settings;
        rt->app_->settingsPath = file.path();
        if (loaded.damaged)
            rt->app_->playerNotices.push_back("The settings file was damaged; the defaults are in use");
        // Kept beside the settings and not in them, so that a choice made for one run leaves the
        // loaded values as they are.
        rt->forceWindowed_ = options.windowed;
    }

    engine::Debug::SetVerbose(options.verbose);
    // The local ad network further down gets the same seed, so one --seed value covers both.
    rt->engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{options.seed});
    std::string layerError;
    // A game run only logs a bad layer table and goes on, whereas ValidateContent reports the same
    // fault as an error.
    if (!engine::LayerMask::LoadLayerTable((rt->contentDir_ / "layers.json").string(), &layerError))
        engine::Debug::Notice(layerError + "; using the built-in layer names");
    // Apart from the gamepad, the subsystems from here to navigation_ take the engine by
    // reference. It must outlive them, and the destructor drops them all before engine_.
    rt->physics_ = std::make_unique<engine::PhysicsWorld>(*rt->engine_);
    BrickLayers::Apply(*rt->physics_);
    ThrownLayers::Apply(*rt->physics_);
    rt->tweens_ = std::make_unique<engine::TweenSubsystem>(*rt->engine_);
    rt->events_ = std::make_unique<engine::EventSystem>(*rt->engine_);
    rt->back_ = std::make_unique<engine::BackInput>(*rt->engine_);
    rt->gamepad_ = std::make_unique<engine::GamepadInput>();
    rt->animators_ = std::make_unique<engine::AnimatorSubsystem>(*rt->engine_);
    // Silent until a window run opens the device (in the background, once the window is up).
    rt->audio_ = std::make_unique<engine::AudioSubsystem>(*rt->engine_);
    rt->navigation_ = std::make_unique<engine::NavigationSystem>(*rt->engine_);
    // The ad SDKs' stand-in, with the accounts and its behaviour from the build settings.
    std::vector<std::string> settingsErrors;
    // Reads the file in the content folder together with the user's own in the config folder.
    // Errors are logged and do not stop the run.
    const auto settings = VantorTeam::Sdk::Services::Ads::Local::LoadBuildSettings(
        rt->contentDir_ / "build-settings.json", rt->app_->paths().config / "build-settings.json",
        settingsErrors);
    for (const auto& e : settingsErrors)
        engine::Debug::Notice("build settings: " + e);
    // Either source is enough and neither can undo the other: --offline holds even if the settings
    // allow the network, and the settings hold without the flag. The StartAnalytics call below
    // repeats the same test.
    if (settings.offline || options.offline)
        rt->app_->reachability.forced = false;
    auto analyticsSettings = settings.analytics;
    std::string promotionEndpoint = settings.promotion.endpoint;
    if (options.headless || options.automation || options.script || options.autoplay) {
        // These runs replay exactly, so remote values (or a promotion list) a maker's server
        // happens to serve on the shipped address must not reach them: they talk only to
        // endpoints the user's file names (as the tests and benchmarks do).
        std::vector<std::string> ignored;
        // The shipped file is read once more to have its addresses for comparison. Its errors go
        // to a list that is not read, because the first load has already logged them.
        const auto shipped = VantorTeam::Sdk::Services::Ads::Local::LoadBuildSettings(
            rt->contentDir_ / "build-settings.json", "", ignored);
        // An address equal to the shipped one counts as not chosen by the user. If the shipped
        // file says A and the user's file says B, B stays; if the merged settings still say A, it
        // is cleared, even when the user's file repeats A.
        if (analyticsSettings.remoteConfigUrl == shipped.analytics.remoteConfigUrl)
            analyticsSettings.remoteConfigUrl.clear();
        if (analyticsSettings.eventsUrl == shipped.analytics.eventsUrl)
            analyticsSettings.eventsUrl.clear();
        if (promotionEndpoint == shipped.promotion.endpoint)
            promotionEndpoint.clear();
    }
    // Both calls must come before the promotion block: the first creates web_, the second
    // urlOpener_, and promotion_ takes plain pointers to both. StartAnalytics in turn needs app_
    // and engine_.
    rt->StartAnalytics(analyticsSettings, !(settings.offline || options.offline));
    rt->StartPlatformServices(options, settings.store.pageUrl);
    rt->promotion_ = std::make_unique<PromotionServices>();
    rt->promotion_->web = rt->web_.get();
    rt->promotion_->browser = rt->urlOpener_.get();
    rt->promotion_->endpoint = promotionEndpoint;
    rt->promotion_->packageName = settings.promotion.packageName;
    // The settings count in seconds and this field in milliseconds, so 8 becomes 8000.
    rt->promotion_->timeoutMs = static_cast<long>(settings.promotion.timeoutSeconds * 1000);
    PromotionServices::Install(rt->promotion_.get());
    // A copy, because settings is const and the fill rate may have to change for this run.
    auto networkSettings = settings;
    // Headless, scripted and bot runs replay exactly and must not be interrupted by adverts they
    // did not ask for: their network fills nothing until the "ads" command (or the bot) asks.
    if (options.headless || options.automation || options.script || options.autoplay)
        networkSettings.localNetwork.fillRate = 0.0;
    rt->adNetwork_ = std::make_unique<VantorTeam::Sdk::Services::Ads::Local::LocalAdNetwork>(
        *rt->engine_, networkSettings, options.seed);
    VantorTeam::Sdk::Services::Ads::AdManager::Instance().Install(rt->adNetwork_->Platform());
    engine::Resources::SetDatabase(rt->assets_.get());
    SimplePool::SetRegistry(rt->registry_.get());

    // The last step that can fail. A bad build list is thus reported by Create, before StartGame
    // tries to load the first scene from it.
    std::vector<engine::BuildEntry> build;
    if (!engine::SceneLoader::LoadBuildList(*rt->assets_, build, error))
        return nullptr;
    auto& scenes = rt->engine_->scenes();
    scenes.SetBuildList(std::move(build));
    scenes.SetSceneBuilder(engine::SceneLoader::MakeBuilder(*rt->assets_));
    return rt;
}

// Also runs for a runtime that Create gave up on or made for validation alone, so engine_ and app_
// are tested first; reset does nothing on an empty pointer. Parts that use others go before the
// parts they use, and this order must be kept when a member is added.
GameRuntime::~GameRuntime() {
    // The game scene's shutdown (saving the running level's limit) needs the store, so the
    // engine goes first; tweens go before the engine they are part of.
    if (engine_)
        engine_->SendApplicationQuit();
    SimplePool::Reset();
    // The services go before the engine whose frame loop hands their answers over.
    VantorRemoteConfig::Install(nullptr);
    VantorRemoteConfig::Reset();
    // The hook is cleared first and the object destroyed second, here and for the services below,
    // so that late callers cannot reach a destroyed object through it.
    PromotionServices::Install(nullptr);
    promotion_.reset();
    Notifications::LocalNotificationService::Install(nullptr);
    Review::ReviewService::Install(nullptr);
    // app_ lives on until the end of this destructor, longer than the opener it points to.
    if (app_)
        app_->urlOpener = nullptr;
    // The reverse of StartPlatformServices: notifications_ uses reminderTimer_, and both the
    // system timer and urlOpener_ use launcher_, which therefore goes last.
    review_.reset();
    notifications_.reset();
    reminderTimer_.reset();
    urlOpener_.reset();
    launcher_.reset();
    AnalyticsService::Install(nullptr);
    // remoteConfig_ refers to web_ and analytics_ points to uploader_, so the users go first.
    // promotion_, which also points to web_, is already gone.
    remoteConfig_.reset();
    analytics_.reset();
    uploader_.reset();
    web_.reset();
    adNetwork_.reset();
    navigation_.reset();
    audio_.reset();
    animators_.reset();
    gamepad_.reset();
    back_.reset();
    events_.reset();
    physics_.reset();
    tweens_.reset();
    engine_.reset();
    // Cleared between the engine and the assets: objects of the engine may ask for assets until it
    // is gone, and the pointer must not outlive the database.
    engine::Resources::SetDatabase(nullptr);
    assets_.reset();
    app_.reset();
}

// Needs app_ for the folders and the opener's hook. The parts build on each other by reference, so
// the launcher comes first, then the opener and the timer, then the notifications.
void GameRuntime::StartPlatformServices(const CommandLine& options, const std::string& storePageUrl) {
    launcher_ = std::make_unique<engine::SpawnLauncher>();
    urlOpener_ = std::make_unique<engine::XdgUrlOpener>(*launcher_);
    app_->urlOpener = urlOpener_.get();
    app_->storePageUrl = storePageUrl;
    const auto& paths = app_->paths();
    // The system timer gets this program's path and data folder because a later run with
    // --notify-due shows the reminders, and it has to find the same reminders.json.
    if (IsPlayerRun(options))
        reminderTimer_ =
            std::make_unique<Notifications::SystemdUserTimer>(*launcher_, OwnBinaryPath(), paths.data);
    else
        reminderTimer_ = std::make_unique<KeptOnlyTimer>();
    // The time is passed as a function, so the service can ask the application's clock whenever it
    // needs it and is not tied to the moment of start-up.
    notifications_ = std::make_unique<Notifications::DesktopNotificationService>(
        paths.data / "reminders.json", *reminderTimer_, [] { return engine::Application::clock().Now(); });
    Notifications::LocalNotificationService::Install(notifications_.get());
    review_ = std::make_unique<Review::DesktopReviewService>();
    Review::ReviewService::Install(review_.get());
}

// Sets up the event queue, the analytics service and the remote values. No failure here stops the
// game: without a usable store the events have no uploader, but the services are still installed.
void GameRuntime::StartAnalytics(const AnalyticsSettings& settings, bool network) {
    const auto& paths = app_->paths();
    // Both sides must agree: network is false for an offline run, and sending comes from the
    // settings. The result governs the upload of events as well as the fetching of remote values.
    const bool send = network && settings.sending;
    web_ = std::make_unique<engine::WebRequests>(engine_.get());
    std::string error;
    auto store = EventStore::Open(paths.data / "analytics.db", error);
    // An error text beside an open store is only a note, and the store is used. Without a store
    // the same text is the reason why analytics is off.
    if (store && !error.empty())
        engine::Debug::Notice("the analytics queue: " + error);
    if (store) {
        UploaderSettings up;
        up.url = settings.eventsUrl;
        up.batchSize = static_cast<std::size_t>(settings.batchSize);
        up.flushSeconds = settings.flushSeconds;
        up.maxQueuedEvents = static_cast<std::size_t>(settings.maxQueuedEvents);
        up.timeoutMs = static_cast<long>(settings.timeoutSeconds * 1000);
        uploader_ = std::make_unique<EventUploader>(std::move(store), up);
        uploader_->SetSending(send);
    } else {
        engine::Debug::Notice("analytics is off: " + error);
    }
    // The uploader is null here when the store did not open.
    analytics_ = std::make_unique<AnalyticsService>(uploader_.get());
    AnalyticsService::Install(analytics_.get());
    RemoteConfigService::Settings rc;
    rc.url = settings.remoteConfigUrl;
    rc.fetchEnabled = send;
    rc.timeoutMs = static_cast<long>(settings.timeoutSeconds * 1000);
    rc.cacheFile = paths.data / "remote-config.json";
    remoteConfig_ = std::make_unique<RemoteConfigService>(*web_, rc);
    VantorRemoteConfig::Reset();
    VantorRemoteConfig::Install(remoteConfig_.get());
}

// Returns false with the reason in error, also for a runtime created for validation, which has no
// engine. Scene 0 is the first entry of the build list that Create handed over.
bool GameRuntime::StartGame(std::string& error) {
    if (!engine_) {
        error = "the game was not set up";
        return false;
    }
    return engine_->scenes().LoadScene(0, &error) != nullptr;
}

void GameRuntime::Tick() {
    // Each call advances the game by the same fixed step instead of measured time, so equal
    // numbers of ticks cover equal game time on slow and fast machines.
    if (engine_)
        engine_->Tick(engine::Engine::kHeadlessDelta);
}

long GameRuntime::frame() const {
    return engine_ ? engine_->clock().frameCount() : 0;
}

// Asks the registry first and then compares the registered name of each component on the object.
// With several of the same name the loop returns the first; null means that neither way found one.
engine::Component* GameRuntime::FindComponent(engine::GameObject& object, std::string_view typeName) const {
    if (engine::Component* c = registry_->GetComponent(object, typeName))
        return c;
    for (engine::Component* c : object.components())
        if (registry_->NameOf(*c) == typeName)
            return c;
    return nullptr;
}

std::string GameRuntime::ComponentName(const engine::Component& component) const {
    return registry_->NameOf(component);
}

bool GameRuntime::GetField(const engine::Component& c, std::string_view field, nlohmann::json& out,
                           std::string& error) const {
    return registry_->GetField(c, field, out, &error);
}

bool GameRuntime::SetField(engine::Component& c, std::string_view field, const nlohmann::json& value,
                           std::string& error) {
    return registry_->SetField(c, field, value, &error, assets_.get());
}

// Runs the folder check, the game's own rules, the layer names and the stored navigation meshes
// into one report and prints every fault. The result counts errors and fatal faults together: two
// errors and one fatal fault give 3. Faults of another level would be printed but not counted.
int GameRuntime::ValidateContent(std::ostream& out) {
    engine::ContentReport report =
        engine::ContentValidator::ValidateFolder(contentDir_, *registry_, RegisterAssetKinds);
    // The game's own rules read the same files again; their load faults are reported above.
    engine::AssetDatabase rules(contentDir_, *registry_);
    rules.SetFaultSink([](const engine::ContentFault&) {});
    RegisterAssetKinds(rules);
    ContentRules::CheckFolder(rules, report);
    // The physics layer names, read as the game reads them at start.
    if (std::string layerError;
        !engine::LayerMask::LoadLayerTable((contentDir_ / "layers.json").string(), &layerError))
        report.Add(engine::FaultLevel::Error, "layers.json", "",
                   layerError + "; the game would use the built-in names");
    // Works on the same rules database, so load faults met here go to its empty sink as well.
    engine::CheckStoredNavMeshes(rules, report);
    for (const auto& fault : report.faults())
        out << fault.ToString() << "\n";
    return report.Count(engine::FaultLevel::Error) + report.Count(engine::FaultLevel::Fatal);
}
