#pragma once

#include <map>
#include <string>

class RemoteConfigService;

// Tuning values the makers change without a release. Every lookup names its key and its
// default at the call site; the default answers until the service has accepted its defaults,
// whenever the key has no value and whenever the value does not parse.
class VantorRemoteConfig {
public:
    // The service behind the facade (the app installs it; none: lookups give the defaults).
    static void Install(RemoteConfigService* service);

    // Runs once: hands the service its (empty) defaults; lookups answer from it once accepted.
    static void RemoteConfigServiceInit();
    // Fetches in the background (values younger than 3 hours are not fetched again) and
    // activates what arrived.
    static void FetchData();

    static std::string GetStringConfig(const std::string& key, const std::string& defaultValue);
    static bool GetBoolConfig(const std::string& key, bool defaultValue);
    static float GetFloatConfig(const std::string& key, float defaultValue);
    static int GetIntConfig(const std::string& key, int defaultValue);

    static void DebugLog(const std::string& s);

    static bool isInit();
    static bool InitSuccess();
    // The values in force, for the automation driver.
    static std::map<std::string, std::string> ActiveValues();
    // Back to "not set up", for a new game scene or a test.
    static void Reset();

private:
    static bool Find(const std::string& key, std::string& out);
};
