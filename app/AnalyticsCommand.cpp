/*
 * Checks an analytics command, logs the events it names, adjusts the uploader and answers with
 * service, event and upload figures. The events, service flags and remote values don't depend on
 * the uploader, so they are answered even when it is null. Both uploader steps run after the
 * logging, so a flush in the same command comes after its events.
 */
#include "app/AnalyticsCommand.h"

#include <algorithm>

#include "services/analytics/Analytics.h"
#include "services/analytics/EventUploader.h"
#include "services/analytics/GameService.h"
#include "services/analytics/VantorRemoteConfig.h"

using nlohmann::json;

json AnalyticsCommand(EventUploader* uploader, const json& c) {
    const auto flush = c.find("flush");
    const auto sending = c.find("sending");
    const auto log = c.find("log");
    // The iterator's key puts the right name in the error, so one loop serves both flags.
    for (const auto& it : {flush, sending})
        if (it != c.end() && !it->is_boolean())
            return {{"ok", false}, {"error", "\"" + it.key() + "\" must be true or false"}};
    // An empty list passes and logs nothing. The length is counted in bytes, so a name with
    // non-ASCII letters reaches 40 sooner.
    if (log != c.end() && (!log->is_array() || std::any_of(log->begin(), log->end(), [](const json& n) {
            return !n.is_string() || n.get<std::string>().empty() || n.get<std::string>().size() > 40;
        })))
        return {{"ok", false}, {"error", "\"log\" must be a list of event names of 1 to 40 characters"}};
    // QA's probe of the pipeline: named events, sent (or dropped) like any other.
    if (log != c.end())
        for (const auto& name : *log)
            Analytics::LogEventByName(name.get<std::string>());
    // Set before the flush, so {"sending": true, "flush": true} flushes with sending already
    // switched on.
    if (uploader && sending != c.end())
        uploader->SetSending(sending->get<bool>());
    if (uploader && flush != c.end() && flush->get<bool>())
        uploader->Flush();

    const GameService* gs = GameService::Instance();
    json answer = {{"ok", true},
                   {"servicesInitialized", gs && gs->ServicesInitialized},
                   {"remoteConfigLoaded", gs && gs->IsLoadRemoteConfigSucces},
                   {"events", Analytics::RecentEvents()},
                   {"remote", VantorRemoteConfig::ActiveValues()}};
    if (!uploader) {
        // "available" lets the reader tell these zeros from those of an idle uploader.
        answer.update({{"available", false}, {"sending", false}, {"sent", 0}, {"queued", 0}, {"dropped", 0}});
        return answer;
    }
    const auto s = uploader->GetStats();
    answer.update({{"available", true},
                   {"sending", s.sending},
                   {"accepted", s.accepted},
                   {"sent", s.sent},
                   {"queued", s.queued},
                   {"dropped", s.dropped},
                   {"waitingInMemory", s.waitingInMemory},
                   {"failures", s.failures}});
    return answer;
}
