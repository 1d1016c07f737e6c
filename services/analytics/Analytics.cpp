#include "services/analytics/Analytics.h"

namespace {
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}
void Record(std::string e) {
    auto& ev = Events();
    if (ev.size() >= 256)
        ev.erase(ev.begin());
    ev.push_back(std::move(e));
}
} // namespace

void Analytics::LogTapToPlay() {
    Record("tap_to_play");
}
void Analytics::LogEndGameWin(int level) {
    Record("end_game_win:" + std::to_string(level));
}
void Analytics::LogEndGameLose(int level) {
    Record("end_game_lose:" + std::to_string(level));
}
void Analytics::LogFirstLogJoystick() {
    Record("first_log_joystick");
}
void Analytics::LogEventByName(const std::string& name) {
    Record(name);
}
void Analytics::LogEventWatchVideo(const std::string& placement) {
    Record("event_watch_video:" + placement);
}
const std::vector<std::string>& Analytics::RecentEvents() {
    return Events();
}
void Analytics::ClearRecentEvents() {
    Events().clear();
}
