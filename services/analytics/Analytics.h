#pragma once

#include <string>
#include <vector>

// Play events. The analytics store joins with the services; events are kept in memory for now.
class Analytics {
public:
    static void LogTapToPlay();
    static void LogEndGameWin(int level);
    static void LogEndGameLose(int level);
    // The player moved with the joystick (the footstep loop started).
    static void LogFirstLogJoystick();
    // A plain named event without parameters (the ad misses).
    static void LogEventByName(const std::string& name);
    // A rewarded video watched to its reward, by placement.
    static void LogEventWatchVideo(const std::string& placement);
    // Recent events, newest last (bounded), for tests and the automation driver.
    static const std::vector<std::string>& RecentEvents();
    static void ClearRecentEvents();
};
