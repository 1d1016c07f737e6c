#pragma once

#include <string>

// Where analytics and remote configuration go, from the game's build settings file
// ("analytics" section) with the user's file on top.
struct AnalyticsSettings {
    std::string eventsUrl;       // the collector's batch endpoint (POST); empty: nothing is sent
    std::string remoteConfigUrl; // the remote values document (GET); empty: nothing is fetched
    bool sending = true;         // the user's switch: off keeps events queued and fetches nothing
    double batchSize = 100;
    double flushSeconds = 10;
    double maxQueuedEvents = 20000;
    double timeoutSeconds = 10;
};

// An http:// or https:// URL with a host and no spaces or control characters.
bool IsWebUrl(const std::string& text);
