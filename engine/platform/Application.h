#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/DesktopSettings.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Reachability.h"

namespace engine {

class UrlOpener;

// The platform services of one run: saved preferences, the wall clock the game reads, and the
// data folders. The app creates one ApplicationContext; game code reaches it through
// Application's static accessors while the context lives.
class ApplicationContext {
public:
    ApplicationContext(std::unique_ptr<Prefs> prefs, AppPaths paths);
    ~ApplicationContext();
    ApplicationContext(const ApplicationContext&) = delete;
    ApplicationContext& operator=(const ApplicationContext&) = delete;

    Prefs& prefs() { return *prefs_; }
    Clock& clock() { return clock_; }
    const AppPaths& paths() const { return paths_; }
    bool isFocused = true;
    bool isPlaying = true;
    Reachability reachability;
    // Problems the player must be told about once on screen (saves that cannot be kept, a
    // damaged file set aside); the game shows and clears them when its screens are up.
    std::vector<std::string> playerNotices;
    // The desktop settings in force and the file they are kept in (none: changes stay in memory).
    DesktopSettings settings;
    std::filesystem::path settingsPath;
    // The browser opener (none: pages are not opened) and the game's own store page.
    UrlOpener* urlOpener = nullptr;
    std::string storePageUrl;

private:
    std::unique_ptr<Prefs> prefs_;
    Clock clock_;
    AppPaths paths_;
    ApplicationContext* previous_ = nullptr;
};

struct Application {
    static Prefs& prefs();
    static Clock& clock();
    static std::filesystem::path persistentDataPath();
    static bool HasContext();
    // The network check behind "No Internet!" (the real one when no context runs).
    static bool IsInternetReachable();
    // The notices waiting to be shown (see ApplicationContext::playerNotices), now cleared.
    static std::vector<std::string> TakePlayerNotices();
    // Opens a web page in the browser; false when none can be opened (logged).
    static bool OpenURL(const std::string& url);
    static std::string StorePageUrl();
    // The desktop settings (the defaults when no context runs).
    static DesktopSettings Settings();
    // Puts new settings in force and writes them to the settings file; false with `error` when
    // the file could not be written (the new values still hold for this run).
    static bool ChangeSettings(const DesktopSettings& settings, std::string* error = nullptr);
};

} // namespace engine
