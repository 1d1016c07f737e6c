#pragma once

#include <map>
#include <string>

// Tuning values the makers change without a release. Every lookup names its key and its
// default at the call site; the default answers whenever no activated value exists for the key
// or the value does not parse.
class VantorRemoteConfig {
public:
    static std::string GetStringConfig(const std::string& key, const std::string& defaultValue);
    static bool GetBoolConfig(const std::string& key, bool defaultValue);
    static float GetFloatConfig(const std::string& key, float defaultValue);
    static int GetIntConfig(const std::string& key, int defaultValue);

    // The values in force, as the service last activated them (text, as delivered).
    static void Activate(std::map<std::string, std::string> values);
    static bool HasActivatedValues();

private:
    static const std::string* Find(const std::string& key);
};
