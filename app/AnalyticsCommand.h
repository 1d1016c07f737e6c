#pragma once

#include <nlohmann/json.hpp>

class EventUploader;

// The automation driver's "analytics": events sent, queued and dropped, whether sending is on,
// the names of the events logged this run and the remote values in force. "flush": true sends
// what is queued without waiting for a full batch; "sending": true/false switches sending for
// this run; "log": ["name", ...] logs named events (QA's probe of the pipeline). Nothing is changed when a
// field is malformed.
nlohmann::json AnalyticsCommand(EventUploader* uploader, const nlohmann::json& command);
