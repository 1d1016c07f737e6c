/*
 * Schedules local reminders and remembers their identifiers between launches. Start loads the
 * saved identifiers, registers the channels and then sends the open-app reminder; the lucky-wheel
 * one waits for a call. Both go through Send, which picks a text, asks the service how the
 * remembered reminder stands and then moves, clears or creates it. Without a service or texts
 * nothing is sent.
 */
#include "game/extras/NotificationManager.h"

#include <chrono>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/keys/ServiceKeys.h"

using namespace VantorTeam::Sdk::Services::Notifications;

namespace {

// Gives the first store found, or null when there is none; callers then go on without saved
// values.
PlayerDataManager* Store() {
    auto all = singleton_detail::FindAll<PlayerDataManager>();
    return all.empty() ? nullptr : all.front();
}

} // namespace

void NotificationManager::Describe(engine::Fields<NotificationManager>& f) {
    f.Field("data", &NotificationManager::data);
}

void NotificationManager::Start() {
    // The service's identifiers outlive the launch; remembering them is what lets the next
    // start move the reminder instead of adding a second one.
    if (PlayerDataManager* store = Store()) {
        identifierOpenApp = store->Get(keys::kNotiIdOpenApp);
        identifierSpin = store->Get(keys::kNotiIdSpin);
    }
    // Channels go first, since the reminder sent next names one of them.
    InitNotiChanel();
    SendNotiOpenApp();
}

void NotificationManager::InitNotiChanel() {
    LocalNotificationService* service = LocalNotificationService::Current();
    if (!service)
        return;
    service->RegisterChannel(luckyChanel);
    service->RegisterChannel(openAppChanel);
}

void NotificationManager::SendNotiOpenApp() {
    Send(identifierOpenApp, CHANNEL_OPEN_APP, keys::kNotiIdOpenApp);
}

void NotificationManager::SendNotiLuckyWheel() {
    Send(identifierSpin, CHANNEL_LUCKY, keys::kNotiIdSpin);
}

void NotificationManager::Send(int32_t& identifier, const char* channel, const keys::IntKey<>& savedKey) {
    LocalNotificationService* service = LocalNotificationService::Current();
    std::string error;
    const DataNotification* table = data.get(&error);
    // Both reminders draw from the Spin texts.
    const DataNoti* texts = table ? table->Find(TypeNoti::Spin) : nullptr;
    if (!service || !texts)
        return;
    // An empty list has no index to draw, so this stops before the random picks below.
    if (texts->ListTitles.empty() || texts->ListContents.empty()) {
        engine::Debug::EngineError("reminders: the Spin texts need a title and a body");
        return;
    }
    LocalNotification n;
    // Title and body are drawn separately, so a title can meet any of the bodies.
    n.title = texts->ListTitles[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(texts->ListTitles.size())))];
    n.text = texts->ListContents[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(texts->ListContents.size())))];
    n.smallIcon = "icon_small";
    n.largeIcon = "icon_large";
    n.fireTime = engine::Application::clock().Now() + std::chrono::hours(kHoursAhead);

    switch (service->CheckScheduledNotificationStatus(identifier)) {
    case NotificationStatus::Scheduled:
        service->UpdateScheduledNotification(identifier, n, channel);
        return;
    case NotificationStatus::Delivered:
        // Only cleared: no new reminder is sent in this call, and the identifier is left as it
        // was.
        service->CancelNotification(identifier);
        return;
    case NotificationStatus::Unknown:
        // Writes through the reference into the caller's member, so a later call in this run asks
        // about the new reminder.
        identifier = service->SendNotification(n, channel);
        break;
    default:
        return;
    }
    // Reached only after a new send, the one case that assigns the identifier.
    if (PlayerDataManager* store = Store())
        store->Set(savedKey, identifier);
}
