#pragma once

#include <cstdint>
#include <string>

#include "engine/content/AssetRef.h"
#include "engine/content/FieldsFwd.h"
#include "engine/core/Ref.h"
#include "game/data/DataNotification.h"
#include "game/data/Singleton.h"
#include "game/data/keys/SavedKey.h"
#include "services/extras/LocalNotificationService.h"

// Keeps one reminder a day ahead: each start of the game scene moves the open-app reminder to
// 24 hours from now (or clears one that already fired). The lucky-wheel reminder works the same
// on its own channel when something asks for it.
class NotificationManager : public Singleton<NotificationManager> {
public:
    static void Describe(engine::Fields<NotificationManager>& f);

    static constexpr const char* CHANNEL_LUCKY = "channel_lucky";
    static constexpr const char* CHANNEL_OPEN_APP = "channel_open_app";

    int32_t identifierOpenApp = 0;
    int32_t identifierSpin = 0;
    VantorTeam::Sdk::Services::Notifications::NotificationChannel luckyChanel{CHANNEL_LUCKY, "Spin Channel",
                                                                              3, "Spin notifications"};
    VantorTeam::Sdk::Services::Notifications::NotificationChannel openAppChanel{
        CHANNEL_OPEN_APP, "Open App Channel", 3, "Open App notifications"};
    engine::AssetRef<DataNotification> data;

    void Start() override;

    void InitNotiChanel();
    void SendNotiOpenApp();
    void SendNotiLuckyWheel();

    static constexpr int kHoursAhead = 24;

private:
    // One reminder: status of the remembered identifier decides update, clear or send.
    void Send(int32_t& identifier, const char* channel, const keys::IntKey<>& savedKey);
};
