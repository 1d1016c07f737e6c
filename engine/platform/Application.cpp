#include "engine/platform/Application.h"

#include <utility>

#include <stdexcept>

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
    return std::exchange(Slot()->playerNotices, {});
}

} // namespace engine
