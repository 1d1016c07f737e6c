#pragma once

#include <csignal>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"

namespace engine {
class ApplicationContext;
class AssetDatabase;
class Component;
class ComponentRegistry;
class Engine;
class FolderLock;
class GameObject;
class TweenSubsystem;
class EventSystem;
class AnimatorSubsystem;
class AudioSubsystem;
class BackInput;
class GamepadInput;
class NavigationSystem;
class PhysicsWorld;
class UrlOpener;
class WebRequests;
class ProcessLauncher;
} // namespace engine

namespace VantorTeam::Sdk::Services::Notifications {
class ReminderTimer;
class DesktopNotificationService;
} // namespace VantorTeam::Sdk::Services::Notifications
namespace VantorTeam::Sdk::Services::Review {
class DesktopReviewService;
}

class AnalyticsService;
struct AnalyticsSettings;
class EventUploader;
class RemoteConfigService;
struct PromotionServices;

namespace VantorTeam::Sdk::Services::Ads::Local {
class LocalAdNetwork;
}

// Everything one run of the game needs, put together in dependency order and taken down in
// the reverse: the platform (saves, clock, paths), the engine with its subsystems, the content
// with every game component registered, and the game scene.
class GameRuntime {
public:
    // Null with `error` set when something the game cannot run without is missing.
    static std::unique_ptr<GameRuntime> Create(const CommandLine& options, std::string& error);
    ~GameRuntime();

    // Loads the game scene (build index 0); the level follows over the next frames.
    bool StartGame(std::string& error);
    void Tick();
    long frame() const;

    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_ || (stop_ && *stop_ != 0); }
    // A flag a signal handler sets: once set, the run ends as if quit was asked.
    void SetStopFlag(const volatile std::sig_atomic_t* flag) { stop_ = flag; }
    // This run stays in a window whatever the settings say (--windowed).
    bool forceWindowed() const { return forceWindowed_; }

    // Component reflection, by registered type name, for the automation driver.
    engine::Component* FindComponent(engine::GameObject& object, std::string_view typeName) const;
    std::string ComponentName(const engine::Component& component) const;
    bool GetField(const engine::Component& c, std::string_view field, nlohmann::json& out,
                  std::string& error) const;
    bool SetField(engine::Component& c, std::string_view field, const nlohmann::json& value,
                  std::string& error);

    // Checks every content file; returns the number of faults (each printed with file and path).
    int ValidateContent(std::ostream& out);

    const std::filesystem::path& contentDir() const { return contentDir_; }
    engine::ApplicationContext* application() const { return app_.get(); }
    engine::EventSystem* events() const { return events_.get(); }
    engine::Engine* engine() const { return engine_.get(); }
    engine::NavigationSystem* navigation() const { return navigation_.get(); }
    engine::AudioSubsystem* audio() const { return audio_.get(); }
    engine::BackInput* backInput() const { return back_.get(); }
    engine::GamepadInput* gamepad() const { return gamepad_.get(); }
    VantorTeam::Sdk::Services::Ads::Local::LocalAdNetwork* adNetwork() const { return adNetwork_.get(); }
    // Null when the event queue could not be opened (the game then runs without analytics).
    EventUploader* eventUploader() const { return uploader_.get(); }

private:
    GameRuntime() = default;
    // The analytics queue and uploader, the remote values and the web client they share.
    void StartAnalytics(const AnalyticsSettings& settings, bool network);

    std::filesystem::path contentDir_;
    std::unique_ptr<engine::FolderLock> dataLock_; // before the saves, released after them
    std::unique_ptr<engine::ApplicationContext> app_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::TweenSubsystem> tweens_;
    std::unique_ptr<engine::EventSystem> events_;
    std::unique_ptr<engine::BackInput> back_;
    std::unique_ptr<engine::GamepadInput> gamepad_;
    std::unique_ptr<engine::AnimatorSubsystem> animators_;
    std::unique_ptr<engine::AudioSubsystem> audio_;
    std::unique_ptr<engine::NavigationSystem> navigation_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<VantorTeam::Sdk::Services::Ads::Local::LocalAdNetwork> adNetwork_;
    std::unique_ptr<engine::WebRequests> web_;
    std::unique_ptr<EventUploader> uploader_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<RemoteConfigService> remoteConfig_;
    std::unique_ptr<PromotionServices> promotion_;
    // The helpers the platform services start (the browser, the user's service manager).
    void StartPlatformServices(const CommandLine& options, const std::string& storePageUrl);
    std::unique_ptr<engine::ProcessLauncher> launcher_;
    std::unique_ptr<engine::UrlOpener> urlOpener_;
    std::unique_ptr<VantorTeam::Sdk::Services::Notifications::ReminderTimer> reminderTimer_;
    std::unique_ptr<VantorTeam::Sdk::Services::Notifications::DesktopNotificationService> notifications_;
    std::unique_ptr<VantorTeam::Sdk::Services::Review::DesktopReviewService> review_;
    std::unique_ptr<engine::ComponentRegistry> registry_;
    std::unique_ptr<engine::AssetDatabase> assets_;
    bool quit_ = false;
    bool forceWindowed_ = false;
    const volatile std::sig_atomic_t* stop_ = nullptr;
};

// Whether a run of these options is a player's own (a window, no script, no bot): only those
// set timers with the user's service manager.
bool IsPlayerRun(const CommandLine& options);
// The absolute path of the running binary, or empty.
std::filesystem::path OwnBinaryPath();

// Where the content lives when no --content-dir is given (see FindContentDir); the source
// tree's folder when none exists, so the caller's own error names it.
std::filesystem::path DefaultContentDir();
// Every asset kind the content uses, for the running game, the validator and the content tools.
void RegisterAssetKinds(engine::AssetDatabase& db);
