/*
 * Routes static calls to whichever ApplicationContext is current, held in one pointer shared by
 * the whole process. Constructing a context makes it current and destroying it brings back the one
 * before, so nested contexts must end in reverse order. Preferences, clock and data path throw
 * std::logic_error when no context is live; the other calls cope without one.
 */
#include "engine/platform/Application.h"

#include <utility>

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

namespace {
ApplicationContext*& Slot() {
    static ApplicationContext* current = nullptr;
    return current;
}
ApplicationContext& Current() {
    if (!Slot())
        throw std::logic_error("no application context is running");
    return *Slot();
}
} // namespace

ApplicationContext::ApplicationContext(std::unique_ptr<Prefs> prefs, AppPaths paths)
    : prefs_(std::move(prefs)), paths_(std::move(paths)) {
    // Tests the member because the parameter has already been moved from. Throwing before Slot()
    // changes leaves the earlier context current, as no destructor runs for a half-built object.
    if (!prefs_)
        throw std::invalid_argument("ApplicationContext needs a preference store");
    previous_ = Slot();
    Slot() = this;
}

ApplicationContext::~ApplicationContext() {
    Slot() = previous_;
}

Prefs& Application::prefs() {
    return Current().prefs();
}
Clock& Application::clock() {
    return Current().clock();
}
std::filesystem::path Application::persistentDataPath() {
    return Current().paths().data;
}
bool Application::HasContext() {
    return Slot() != nullptr;
}
bool Application::IsInternetReachable() {
    return Slot() ? Slot()->reachability.IsReachable() : Reachability{}.IsReachable();
}

std::vector<std::string> Application::TakePlayerNotices() {
    if (!Slot()) {
        return {};
    }
    // Swaps in an empty list, so a second call returns nothing until new notices arrive.
    return std::exchange(Slot()->playerNotices, {});
}

bool Application::OpenURL(const std::string& url) {
    UrlOpener* opener = Slot() ? Slot()->urlOpener : nullptr;
    if (!opener) {
        Debug::EngineError("no browser to open " + url.substr(0, 80));
        return false;
    }
    std::string error;
    if (opener->Open(url, &error))
        return true;
    Debug::EngineError("cannot open the page: " + error);
    return false;
}

std::string Application::StorePageUrl() {
    return Slot() ? Slot()->storePageUrl : std::string();
}

DesktopSettings Application::Settings() {
    return Slot() ? Slot()->settings : DesktopSettings{};
}

bool Application::ChangeSettings(const DesktopSettings& settings, std::string* error) {
    // With no context the settings are dropped, and this still counts as success.
    if (!Slot())
        return true;
    Slot()->settings = settings;
    if (Slot()->settingsPath.empty())
        return true;
    return SettingsFile(Slot()->settingsPath).Save(settings, error);
}

} // namespace engine
