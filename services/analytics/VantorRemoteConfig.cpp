#include "services/analytics/VantorRemoteConfig.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {
// Only the main loop reads or activates the values.
std::map<std::string, std::string>& Active() {
    static std::map<std::string, std::string> values;
    return values;
}
} // namespace

void VantorRemoteConfig::Activate(std::map<std::string, std::string> values) {
    Active() = std::move(values);
}

bool VantorRemoteConfig::HasActivatedValues() {
    return !Active().empty();
}

const std::string* VantorRemoteConfig::Find(const std::string& key) {
    auto it = Active().find(key);
    return it == Active().end() ? nullptr : &it->second;
}

std::string VantorRemoteConfig::GetStringConfig(const std::string& key, const std::string& defaultValue) {
    const std::string* v = Find(key);
    return v ? *v : defaultValue;
}

bool VantorRemoteConfig::GetBoolConfig(const std::string& key, bool defaultValue) {
    const std::string* v = Find(key);
    if (!v)
        return defaultValue;
    if (*v == "true" || *v == "1")
        return true;
    if (*v == "false" || *v == "0")
        return false;
    return defaultValue;
}

int VantorRemoteConfig::GetIntConfig(const std::string& key, int defaultValue) {
    const std::string* v = Find(key);
    int out = 0;
    if (!v)
        return defaultValue;
    auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    return ec == std::errc() && end == v->data() + v->size() ? out : defaultValue;
}

float VantorRemoteConfig::GetFloatConfig(const std::string& key, float defaultValue) {
    const std::string* v = Find(key);
    if (!v || v->empty())
        return defaultValue;
    char* end = nullptr;
    const float out = std::strtof(v->c_str(), &end);
    return end == v->c_str() + v->size() && std::isfinite(out) ? out : defaultValue;
}
