#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/ContentReport.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Reading clip and controller files: each fault names the file and the JSON path of the value.
class AnimJson {
public:
    AnimJson(std::string file, ContentReport& report) : file_(std::move(file)), report_(report) {}

    const std::string& file() const { return file_; }
    ContentReport& report() { return report_; }

    // Each returns false after adding a fatal fault at `path`.
    bool Fail(const std::string& path, const std::string& message);
    void Warn(const std::string& path, const std::string& message);
    bool Object(const nlohmann::json& j, const std::string& path);
    bool Array(const nlohmann::json& j, const std::string& path);
    bool Number(const nlohmann::json& j, const std::string& path, float& out);
    bool Int(const nlohmann::json& j, const std::string& path, int& out);
    bool Bool(const nlohmann::json& j, const std::string& path, bool& out);
    bool String(const nlohmann::json& j, const std::string& path, std::string& out);
    bool Vec3(const nlohmann::json& j, const std::string& path, Vector3& out);
    bool Quat(const nlohmann::json& j, const std::string& path, Quaternion& out);

    // Optional members keep `out` when absent.
    template <class T, class Reader>
    bool Optional(const nlohmann::json& obj, const char* key, const std::string& path, T& out, Reader read) {
        auto it = obj.find(key);
        if (it == obj.end())
            return true;
        return (this->*read)(*it, path + "." + key, out);
    }
    // Warns about members not in `known` (a typo would otherwise go unnoticed).
    void WarnUnknown(const nlohmann::json& obj, const std::string& path,
                     std::initializer_list<std::string_view> known);

private:
    std::string file_;
    ContentReport& report_;
};

} // namespace engine
