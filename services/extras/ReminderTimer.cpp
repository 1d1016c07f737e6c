/*
 * Sets and clears a systemd user timer by running systemctl and systemd-run through the process
 * launcher. The constructor derives the unit name, Available tells whether the needed programs and
 * the user bus are there, and Arm stops the old timer and starts one for the time CalendarTime
 * formats. Arm does not ask Available itself; that is left to the caller.
 */
#include "services/extras/ReminderTimer.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>

#include "engine/core/Debug.h"
#include "engine/platform/ProcessLaunch.h"

namespace VantorTeam::Sdk::Services::Notifications {

namespace {

// The result must be the same in every run, because a later process finds the old timer by this
// name. The 16 hex digits and the terminator fill the 17 bytes.
std::string HashHex(const std::string& text) {
    std::uint64_t h = 1469598103934665603ULL; // FNV-1a
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// A non-empty address is enough, without a connection attempt; otherwise a socket named bus must
// exist in the runtime folder.
bool UserBusExists() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return false;
    struct stat st {};
    return ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

} // namespace

// The path is normalised first, so /data/./a and /data/a share one unit. The name is built from
// dataDir_, which must therefore stay declared before unit_.
SystemdUserTimer::SystemdUserTimer(engine::ProcessLauncher& launcher, std::filesystem::path binary,
                                   std::filesystem::path dataDir)
    : launcher_(launcher), binary_(std::move(binary)), dataDir_(std::move(dataDir)),
      unit_("plushsniper-reminder-" + HashHex(dataDir_.lexically_normal().string())) {}

bool SystemdUserTimer::Available(std::string* why) const {
    auto say = [why](const char* text) {
        if (why)
            *why = text;
        return false;
    };
    if (!engine::FindOnPath("systemd-run") || !engine::FindOnPath("systemctl"))
        return say("no systemd on this desktop");
    if (!UserBusExists())
        return say("no user service manager is running (no user bus)");
    if (!engine::FindOnPath("notify-send"))
        return say("notify-send is not installed (Debian package libnotify-bin)");
    if (binary_.empty() || !binary_.is_absolute())
        return say("the game's own path is unknown");
    return true;
}

std::string SystemdUserTimer::CalendarTime(std::chrono::system_clock::time_point at) {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm utc{};
    if (!gmtime_r(&t, &utc))
        return {};
    char out[40];
    // The UTC suffix keeps the local time zone out of systemd's reading.
    std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return out;
}

void SystemdUserTimer::Arm(std::optional<std::chrono::system_clock::time_point> at) {
    // Whatever was set before goes first; a timer that is not there makes this fail, harmlessly.
    std::string ignored;
    launcher_.Run({"systemctl", "--user", "stop", unit_ + ".timer"}, &ignored);
    if (!at)
        return;
    const std::string when = CalendarTime(*at);
    if (when.empty())
        return;
    std::string error;
    // --collect unloads the unit even after a failure, which frees its name for the next timer.
    // The words after -- are the command to run.
    if (!launcher_.Run({"systemd-run", "--user", "--quiet", "--collect", "--unit=" + unit_,
                        "--on-calendar=" + when, "--timer-property=AccuracySec=1s", "--", binary_.string(),
                        "--notify-due", "--data-dir", dataDir_.string()},
                       &error))
        engine::Debug::EngineError("reminder timer: " + error);
}

} // namespace VantorTeam::Sdk::Services::Notifications
