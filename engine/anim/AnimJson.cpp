/*
 * Turns single JSON values into engine types, checking the type and range of each before it is
 * stored. Faults go to a ContentReport held by reference, which must outlive the reader. Each
 * check ends in a fatal fault and false, or in true, and a reader writes its output only once the
 * whole value has passed, so a default survives a bad value. Vectors and quaternions read their
 * elements through Number(), so a fault names the exact element. Warnings are recorded as well but
 * do not change any result.
 */
#include "engine/anim/AnimJson.h"

#include <cmath>

#include "engine/content/ContentJson.h"

namespace engine {

// The result is false every time, so a reader can report and leave in one statement: return
// Fail(path, message).
bool AnimJson::Fail(const std::string& path, const std::string& message) {
    report_.Add(FaultLevel::Fatal, file_, path, message);
    return false;
}

void AnimJson::Warn(const std::string& path, const std::string& message) {
    report_.Add(FaultLevel::Warning, file_, path, message);
}

bool AnimJson::Object(const nlohmann::json& j, const std::string& path) {
    if (!j.is_object())
        return Fail(path, std::string("expected an object, got ") + ContentJson::Describe(j));
    return true;
}

bool AnimJson::Array(const nlohmann::json& j, const std::string& path) {
    if (!j.is_array())
        return Fail(path, std::string("expected an array, got ") + ContentJson::Describe(j));
    return true;
}

// Integers are accepted too. The limit is tested on the double, just below the largest float,
// because a value such as 1e39 would not fit once narrowed.
bool AnimJson::Number(const nlohmann::json& j, const std::string& path, float& out) {
    if (!j.is_number())
        return Fail(path, std::string("expected a number, got ") + ContentJson::Describe(j));
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 3.0e38)
        return Fail(path, "the number is not finite");
    out = static_cast<float>(v);
    return true;
}

// A number written as 3.0 is a float to the JSON library and is refused. Reading 64 bits first
// lets the range check see 3000000000 as it is, instead of a wrapped int.
bool AnimJson::Int(const nlohmann::json& j, const std::string& path, int& out) {
    if (!j.is_number_integer())
        return Fail(path, std::string("expected an integer, got ") + ContentJson::Describe(j));
    const auto v = j.get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX)
        return Fail(path, "the integer is out of range");
    out = static_cast<int>(v);
    return true;
}

bool AnimJson::Bool(const nlohmann::json& j, const std::string& path, bool& out) {
    if (!j.is_boolean())
        return Fail(path, std::string("expected true or false, got ") + ContentJson::Describe(j));
    out = j.get<bool>();
    return true;
}

bool AnimJson::String(const nlohmann::json& j, const std::string& path, std::string& out) {
    if (!j.is_string())
        return Fail(path, std::string("expected a string, got ") + ContentJson::Describe(j));
    out = j.get<std::string>();
    return true;
}

bool AnimJson::Vec3(const nlohmann::json& j, const std::string& path, Vector3& out) {
    if (!j.is_array() || j.size() != 3)
        return Fail(path, std::string("expected [x, y, z], got ") + ContentJson::Describe(j));
    // Elements are gathered here first, so `out` keeps its old value if one fails. A bad second
    // element is reported at path[1].
    float v[3];
    for (int i = 0; i < 3; ++i)
        if (!Number(j[i], path + "[" + std::to_string(i) + "]", v[i]))
            return false;
    out = Vector3(v[0], v[1], v[2]);
    return true;
}

bool AnimJson::Quat(const nlohmann::json& j, const std::string& path, Quaternion& out) {
    if (!j.is_array() || j.size() != 4)
        return Fail(path, std::string("expected [x, y, z, w], got ") + ContentJson::Describe(j));
    float v[4];
    for (int i = 0; i < 4; ++i)
        if (!Number(j[i], path + "[" + std::to_string(i) + "]", v[i]))
            return false;
    const Quaternion q{v[0], v[1], v[2], v[3]};
    // Compares the squared length, so anything shorter than 0.0001 is refused, as normalizing it
    // would divide by almost zero. Other lengths are accepted and scaled: [0, 0, 0, 2] becomes [0,
    // 0, 0, 1].
    if (Quaternion::Dot(q, q) < 1e-8f)
        return Fail(path, "the quaternion has no length");
    out = q.normalized();
    return true;
}

// Call it only on a value that passed Object(), since key() throws for array elements. Each
// unknown member gets its own warning, and loading can go on.
void AnimJson::WarnUnknown(const nlohmann::json& obj, const std::string& path,
                           std::initializer_list<std::string_view> known) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool found = false;
        for (auto k : known)
            found = found || k == it.key();
        if (!found)
            Warn(path + "." + it.key(), "unknown member");
    }
}

} // namespace engine
