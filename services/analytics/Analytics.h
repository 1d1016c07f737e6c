#pragma once

#include <string>
#include <vector>

// Play events. Every operation does nothing until GameService has brought the services up:
// an event raised earlier is dropped, not kept for later.
class Analytics {
public:
    static void LogTapToPlay();
    // "level_win_007": the level with at least three digits.
    static void LogEndGameWin(int lvl);
    static void LogEndGameLose(int lvl);
    // The player moved with the joystick (the footstep loop started): once per installation.
    static void LogFirstLogJoystick();
    // A plain named event without parameters (the ad misses).
    static void LogEventByName(const std::string& name);
    // A rewarded video watched to its reward, by placement.
    static void LogEventWatchVideo(const std::string& name);
    static void SetUserProperty(const std::string& key, const std::string& value);

    // Names of the events sent, newest last (bounded), for tests and the automation driver; an
    // event with a text parameter reads "name:value".
    static const std::vector<std::string>& RecentEvents();
    static void ClearRecentEvents();

private:
    static bool Ready();
    static void Sent(const std::string& name);
};
