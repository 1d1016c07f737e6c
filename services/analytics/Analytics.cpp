/*
 * Turns moments of play into named events and hands them to the installed AnalyticsService. Each
 * call that sends asks Ready() first, and Sent() then notes the event's name in one static list,
 * which RecentEvents() exposes. That list shows what was handed over, not what was stored: the
 * service still drops events while collection is off.
 */
#include "services/analytics/Analytics.h"

#include "engine/core/TextFormat.h"
#include "engine/platform/Application.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/GameService.h"

namespace {
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}
constexpr const char* kFirstJoystickKey = "first_use_joystik";
} // namespace

bool Analytics::Ready() {
    const GameService* gs = GameService::Instance();
    return gs && gs->ServicesInitialized && AnalyticsService::Current();
}

void Analytics::Sent(const std::string& name) {
    auto& ev = Events();
    // Room is made before the new name goes in, so the list stops at 256 and loses its oldest name
    // first.
    if (ev.size() >= 256)
        ev.erase(ev.begin());
    ev.push_back(name);
}

void Analytics::LogTapToPlay() {
    LogEventByName("tap_to_play");
}

void Analytics::LogEndGameWin(int lvl) {
    LogEventByName(engine::Format("level_win_{0:000}", lvl));
}

void Analytics::LogEndGameLose(int lvl) {
    LogEventByName(engine::Format("level_lose_{0:000}", lvl));
}

void Analytics::LogFirstLogJoystick() {
    // Checked before the flag is touched, so a first move made before the services are up does not
    // use up the one event.
    if (!Ready() || !engine::Application::HasContext())
        return;
    auto& prefs = engine::Application::prefs();
    if (prefs.GetInt(kFirstJoystickKey, 0) != 0)
        return;
    LogEventByName(kFirstJoystickKey);
    prefs.SetInt(kFirstJoystickKey, 1);
}

void Analytics::LogEventByName(const std::string& name) {
    if (!Ready())
        return;
    AnalyticsService::Current()->LogEvent(name);
    Sent(name);
}

void Analytics::LogEventWatchVideo(const std::string& name) {
    if (!Ready())
        return;
    AnalyticsService::Current()->LogEvent("event_watch_video", "watch_video", name);
    Sent("event_watch_video:" + name);
}

void Analytics::SetUserProperty(const std::string& key, const std::string& value) {
    if (!Ready())
        return;
    AnalyticsService::Current()->SetUserProperty(key, value);
}

const std::vector<std::string>& Analytics::RecentEvents() {
    return Events();
}

void Analytics::ClearRecentEvents() {
    Events().clear();
}
