/*
 * Turns the schedule into JSON text and back. Load hands the file's text to ReadDocument, which
 * passes each reminder to ReadEntry; Save writes the same keys, so the two sides must change
 * together. A bad entry is skipped on its own, while text that is no JSON object, or a reminder
 * list of the wrong type, rejects the whole file.
 */
#include "services/extras/NotificationSchedule.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"

namespace VantorTeam::Sdk::Services::Notifications {

namespace {

using nlohmann::json;
using Clock = std::chrono::system_clock;

constexpr std::size_t kMaxFileBytes = 256 * 1024;
// A schedule is a handful of reminders; more means the file is not ours.
constexpr std::size_t kMaxEntries = 64;

// A missing key and a value of another type both give an empty string, so get is not called on a
// type it would throw on.
std::string Text(const json& obj, const char* name) {
    auto it = obj.find(name);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool ReadEntry(const json& e, ScheduledNotification& out) {
    if (!e.is_object())
        return false;
    auto id = e.find("id");
    auto at = e.find("fireAt");
    if (id == e.end() || !id->is_number_integer() || at == e.end() || !at->is_number_integer())
        return false;
    const auto idValue = id->get<long long>();
    // Checked as long long before the cast to int: 2147483648 is refused here instead of turning
    // into another id.
    if (idValue <= 0 || idValue > std::numeric_limits<int>::max())
        return false;
    // Seconds since 1970, kept inside what the clock's duration holds.
    const auto seconds = at->get<long long>();
    if (seconds < 0 || seconds > 253402300799LL) // the end of year 9999
        return false;
    out.id = static_cast<int>(idValue);
    out.channelId = Text(e, "channel");
    out.content.title = Text(e, "title");
    out.content.text = Text(e, "text");
    out.content.smallIcon = Text(e, "smallIcon");
    out.content.largeIcon = Text(e, "largeIcon");
    out.content.fireTime = Clock::time_point(std::chrono::seconds(seconds));
    auto delivered = e.find("delivered");
    // Anything but a JSON true counts as pending.
    out.delivered = delivered != e.end() && delivered->is_boolean() && delivered->get<bool>();
    return true;
}

bool ReadDocument(const std::string& text, NotificationSchedule& out) {
    // The false turns off exceptions: broken text comes back as a discarded value, which the next
    // test catches.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return false;
    auto last = doc.find("lastId");
    if (last != doc.end() && last->is_number_integer() && last->get<long long>() >= 0 &&
        last->get<long long>() <= std::numeric_limits<int>::max())
        out.lastId = static_cast<int>(last->get<long long>());
    if (auto channels = doc.find("channels"); channels != doc.end() && channels->is_array())
        for (const json& c : *channels) {
            if (!c.is_object() || out.channels.size() >= kMaxEntries)
                continue;
            NotificationChannel channel;
            channel.id = Text(c, "id");
            channel.name = Text(c, "name");
            channel.description = Text(c, "description");
            // Held to 0 to 5, so 9 becomes 5; without an integer here the struct's default of 3
            // stays.
            if (auto imp = c.find("importance"); imp != c.end() && imp->is_number_integer())
                channel.importance = std::clamp(imp->get<int>(), 0, 5);
            if (!channel.id.empty())
                out.channels.push_back(std::move(channel));
        }
    auto list = doc.find("notifications");
    // No list at all is a valid schedule without reminders; a value of another type fails the
    // document.
    if (list == doc.end() || !list->is_array())
        return list == doc.end();
    for (const json& e : *list) {
        ScheduledNotification entry;
        if (out.notifications.size() < kMaxEntries && ReadEntry(e, entry)) {
            // Raises a lastId that is missing or behind: with 3 stored and an entry of id 9 it
            // becomes 9, so SendNotification gives out 10 and not a number in use.
            out.lastId = std::max(out.lastId, entry.id);
            out.notifications.push_back(std::move(entry));
        }
    }
    return true;
}

} // namespace

// The pointer leads into the vector, so use it before reminders are added or removed.
ScheduledNotification* NotificationSchedule::Find(int id) {
    for (auto& n : notifications)
        if (n.id == id)
            return &n;
    return nullptr;
}

std::optional<Clock::time_point> NotificationSchedule::NextFireTime() const {
    std::optional<Clock::time_point> next;
    // Fire times already past take part too. With no pending reminder the result is empty, which
    // Arm takes as an order to clear the timer.
    for (const auto& n : notifications)
        if (!n.delivered && (!next || n.content.fireTime < *next))
            next = n.content.fireTime;
    return next;
}

NotificationSchedule NotificationSchedule::Load(const std::filesystem::path& path, std::string* error) {
    NotificationSchedule schedule;
    std::string readError;
    auto text = engine::ReadSmallFile(path, kMaxFileBytes, &readError);
    // No text together with no error means there is no file yet, so nothing is set aside.
    if (!text && readError.empty())
        return schedule;
    if (text && ReadDocument(*text, schedule))
        return schedule;
    // ReadDocument may have filled in channels before it failed, so a fresh schedule is returned
    // below instead of the half-read one.
    std::string asideError;
    const auto aside = engine::SetFileAside(path, &asideError);
    if (error)
        *error = path.string() + " is not a reminder schedule; " +
                 (aside.empty() ? asideError : "kept as " + aside.filename().string()) + "; starting afresh";
    return NotificationSchedule{};
}

bool NotificationSchedule::Save(const std::filesystem::path& path, std::string* error) const {
    json doc = json::object();
    doc["lastId"] = lastId;
    json channelList = json::array();
    for (const auto& c : channels)
        channelList.push_back(
            {{"id", c.id}, {"name", c.name}, {"importance", c.importance}, {"description", c.description}});
    doc["channels"] = std::move(channelList);
    json list = json::array();
    // Fire times are stored in whole seconds: 12.9 s after the epoch reads back as 12 s.
    for (const auto& n : notifications)
        list.push_back({{"id", n.id},
                        {"channel", n.channelId},
                        {"title", n.content.title},
                        {"text", n.content.text},
                        {"smallIcon", n.content.smallIcon},
                        {"largeIcon", n.content.largeIcon},
                        {"fireAt", std::chrono::duration_cast<std::chrono::seconds>(
                                       n.content.fireTime.time_since_epoch())
                                       .count()},
                        {"delivered", n.delivered}});
    doc["notifications"] = std::move(list);
    return engine::WriteFileAtomically(path, doc.dump(2) + "\n", error);
}

} // namespace VantorTeam::Sdk::Services::Notifications
