/*
 * Leaves the decision to the engine's own test for URLs it can open.
 */
#include "services/analytics/AnalyticsSettings.h"

#include "engine/platform/UrlOpener.h"

bool IsWebUrl(const std::string& text) {
    return engine::IsBrowsableUrl(text);
}
