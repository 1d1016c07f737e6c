/*
 * Loads, checks and samples keyframed clips. FromJson reads the curves first, derives a default
 * length from their last key, and only then reads the events, because event times are checked
 * against the final length. Validate applies similar rules to a clip that was filled in by code.
 * Both Sample overloads rely on what these checks establish: key times that strictly increase, so
 * the key search works and no interval has zero width.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimJson.h"

namespace engine {

namespace {

// Index of the last key at or before t (keys are strictly increasing in time).
template <class K> std::size_t KeyBefore(const std::vector<K>& keys, float t) {
    // upper_bound finds the first key later than t, so the key before it is the wanted one. With
    // keys at 0, 1 and 2, t = 1 stops at index 2 and gives 1.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const K& k) { return v < k.time; });
    // A time before the first key also gives 0, as does an empty list, so callers must rule out
    // empty lists and still compare t with the key's time.
    return it == keys.begin() ? 0 : static_cast<std::size_t>(it - keys.begin()) - 1;
}

// Appends the keys of one channel to `out`. A missing member counts as success and leaves `out`
// alone, so a curve may animate any subset of channels. The first bad key stops the read with
// false, and the keys before it stay in `out`.
template <class K, class Read>
bool ReadKeys(AnimJson& in, const nlohmann::json& curve, const char* member, const std::string& path,
              std::vector<K>& out, Read readValue) {
    auto it = curve.find(member);
    if (it == curve.end())
        return true;
    const std::string keysPath = path + "." + member;
    if (!in.Array(*it, keysPath))
        return false;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& key = (*it)[i];
        const std::string keyPath = keysPath + "[" + std::to_string(i) + "]";
        if (!in.Object(key, keyPath))
            return false;
        K k;
        auto t = key.find("t");
        if (t == key.end())
            return in.Fail(keyPath, "a key needs a time \"t\"");
        if (!in.Number(*t, keyPath + ".t", k.time))
            return false;
        if (k.time < 0)
            return in.Fail(keyPath + ".t", "key times cannot be negative");
        // Equal times are refused too, since Sample divides by the gap between neighbouring keys.
        if (!out.empty() && k.time <= out.back().time)
            return in.Fail(keyPath + ".t", "key times must increase");
        if (!readValue(key, keyPath, k))
            return false;
        out.push_back(k);
    }
    return true;
}

} // namespace

void AnimationClip::SortEvents() {
    // The stable sort keeps events with the same time in their listed order, which is also the
    // order they fire in.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

template <class K, class F>
bool ValidKeys(const std::vector<K>& keys, const std::string& where, std::string* error, F finiteValue) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const char* fault = nullptr;
        // The finite test is needed next to the sign test because a NaN compares false with
        // everything and would pass `< 0`.
        if (!std::isfinite(keys[i].time) || keys[i].time < 0)
            fault = "a key time is negative or not finite";
        else if (i > 0 && keys[i].time <= keys[i - 1].time)
            fault = "key times do not increase";
        else if (!finiteValue(keys[i].value))
            fault = "a key value is not finite";
        if (fault) {
            if (error)
                *error = where + "[" + std::to_string(i) + "]: " + fault;
            return false;
        }
    }
    return true;
}

} // namespace

// Stops at the first fault, so `error` describes that one and is not overwritten by later checks.
// `error` may be null when only the verdict matters.
bool AnimationClip::Validate(std::string* error) const {
    auto fail = [error](std::string message) {
        if (error)
            *error = std::move(message);
        return false;
    };
    if (!std::isfinite(length) || length <= 0)
        return fail("clip '" + name + "': the length must be positive");
    for (const auto& c : curves) {
        const std::string where = "clip '" + name + "', bone '" + c.path + "'";
        // A rotation need not be unit length, but its squared length must exceed 1e-8, which rules
        // out quaternions too close to zero to describe a direction.
        if (!ValidKeys(c.position, where + " position", error, Finite) ||
            !ValidKeys(c.scale, where + " scale", error, Finite) ||
            !ValidKeys(c.rotation, where + " rotation", error,
                       [](const Quaternion& q) { return q.IsFinite() && Quaternion::Dot(q, q) > 1e-8f; }))
            return false;
    }
    // Both ends are allowed: an event at 0 or exactly at `length` belongs to the clip.
    for (const auto& e : events)
        if (!std::isfinite(e.time) || e.time < 0 || e.time > length)
            return fail("clip '" + name + "': event '" + e.functionName + "' is outside the clip");
    return true;
}

bool AnimationClip::Sample(const std::vector<Vector3Key>& keys, float t, Vector3& out) {
    if (keys.empty())
        return false;
    const std::size_t i = KeyBefore(keys, t);
    // Covers a single key, times at or after the last key and times at or before the first one. In
    // these cases the key's value is held, and keys[i + 1] is not touched when it does not exist.
    if (i + 1 >= keys.size() || t <= keys[i].time) {
        out = keys[i].value;
        return true;
    }
    const Vector3Key& a = keys[i];
    const Vector3Key& b = keys[i + 1];
    // The weight is the share of the interval already passed: keys at 1 and 3 with t = 1.5 give
    // 0.5 / 2 = 0.25.
    out = Vector3::Lerp(a.value, b.value, (t - a.time) / (b.time - a.time));
    return true;
}

bool AnimationClip::Sample(const std::vector<QuaternionKey>& keys, float t, Quaternion& out) {
    if (keys.empty())
        return false;
    // Same search and same holding at the ends as for vectors; only the interpolation differs.
    const std::size_t i = KeyBefore(keys, t);
    if (i + 1 >= keys.size() || t <= keys[i].time) {
        out = keys[i].value;
        return true;
    }
    const QuaternionKey& a = keys[i];
    const QuaternionKey& b = keys[i + 1];
    out = Quaternion::Slerp(a.value, b.value, (t - a.time) / (b.time - a.time));
    return true;
}

// Any fatal fault returns null and drops the half-built clip, so a caller gets a complete clip or
// none. Unknown members only produce warnings.
std::unique_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, const std::string& file,
                                                       const std::string& defaultName,
                                                       ContentReport& report) {
    AnimJson in(file, report);
    if (!in.Object(j, ""))
        return nullptr;
    in.WarnUnknown(j, "", {"name", "length", "loop", "frameRate", "curves", "events"});
    auto clip = std::make_unique<AnimationClip>();
    // Set before the optional read, so the name in the file wins and the id's last segment serves
    // otherwise.
    clip->name = defaultName;
    if (!in.Optional(j, "name", "", clip->name, &AnimJson::String) ||
        !in.Optional(j, "loop", "", clip->loop, &AnimJson::Bool) ||
        !in.Optional(j, "frameRate", "", clip->frameRate, &AnimJson::Number))
        return nullptr;
    // The comma operator records the fault, discards the result of Fail and returns null.
    if (clip->name.empty())
        return in.Fail(".name", "a clip needs a name"), nullptr;
    if (clip->frameRate <= 0)
        return in.Fail(".frameRate", "the frame rate must be positive"), nullptr;

    float lastKey = 0;
    if (auto curves = j.find("curves"); curves != j.end()) {
        if (!in.Array(*curves, ".curves"))
            return nullptr;
        for (std::size_t c = 0; c < curves->size(); ++c) {
            const auto& cj = (*curves)[c];
            const std::string path = ".curves[" + std::to_string(c) + "]";
            if (!in.Object(cj, path))
                return nullptr;
            in.WarnUnknown(cj, path, {"path", "position", "rotation", "euler", "scale"});
            BoneCurve curve;
            if (!in.Optional(cj, "path", path, curve.path, &AnimJson::String))
                return nullptr;
            // An absent path stays "", so two curves that both leave it out clash here as well.
            for (const auto& other : clip->curves)
                if (other.path == curve.path)
                    return in.Fail(path + ".path", "bone '" + curve.path + "' has two curves"), nullptr;
            auto vec = [&in](const nlohmann::json& key, const std::string& kp, Vector3Key& k) {
                auto v = key.find("v");
                if (v == key.end())
                    return in.Fail(kp, "a key needs a value \"v\"");
                return in.Vec3(*v, kp + ".v", k.value);
            };
            auto quat = [&in](const nlohmann::json& key, const std::string& kp, QuaternionKey& k) {
                auto v = key.find("v");
                if (v == key.end())
                    return in.Fail(kp, "a key needs a value \"v\" ([x, y, z, w])");
                return in.Quat(*v, kp + ".v", k.value);
            };
            // Angles become a quaternion while loading, so playback treats both notations alike
            // and slerps between rotations instead of interpolating angles.
            auto euler = [&in](const nlohmann::json& key, const std::string& kp, QuaternionKey& k) {
                auto v = key.find("v");
                if (v == key.end())
                    return in.Fail(kp, "a key needs a value \"v\" (Euler angles in degrees)");
                Vector3 e;
                if (!in.Vec3(*v, kp + ".v", e))
                    return false;
                k.value = Quaternion::Euler(e);
                return true;
            };
            if (!ReadKeys(in, cj, "position", path, curve.position, vec) ||
                !ReadKeys(in, cj, "scale", path, curve.scale, vec))
                return nullptr;
            // Both members fill curve.rotation, so accepting both would mix two key lists in one
            // channel.
            if (cj.contains("rotation") && cj.contains("euler"))
                return in.Fail(path, "give either \"rotation\" or \"euler\", not both"), nullptr;
            // At most one of these members exists by now, and the call for the other returns true
            // without adding keys.
            if (!ReadKeys(in, cj, "rotation", path, curve.rotation, quat) ||
                !ReadKeys(in, cj, "euler", path, curve.rotation, euler))
                return nullptr;
            // Keys increase in time, so the last key of each channel is its latest.
            if (!curve.position.empty())
                lastKey = std::max(lastKey, curve.position.back().time);
            if (!curve.rotation.empty())
                lastKey = std::max(lastKey, curve.rotation.back().time);
            if (!curve.scale.empty())
                lastKey = std::max(lastKey, curve.scale.back().time);
            clip->curves.push_back(std::move(curve));
        }
    }

    // Curves ending at 0.5 and 2 make a clip of length 2. Without keys, or with keys at 0 only,
    // the length falls back to 1 because it must stay positive. An explicit "length" replaces this
    // value and may differ from the last key; when it is longer, the last key is held to the end.
    clip->length = lastKey > 0 ? lastKey : 1.0f;
    if (!in.Optional(j, "length", "", clip->length, &AnimJson::Number))
        return nullptr;
    if (clip->length <= 0)
        return in.Fail(".length", "the length must be positive"), nullptr;

    if (auto events = j.find("events"); events != j.end()) {
        if (!in.Array(*events, ".events"))
            return nullptr;
        for (std::size_t e = 0; e < events->size(); ++e) {
            const auto& ej = (*events)[e];
            const std::string path = ".events[" + std::to_string(e) + "]";
            if (!in.Object(ej, path))
                return nullptr;
            in.WarnUnknown(ej, path, {"time", "function", "float", "int", "string"});
            AnimationEvent ev;
            if (!in.Optional(ej, "time", path, ev.time, &AnimJson::Number) ||
                !in.Optional(ej, "function", path, ev.functionName, &AnimJson::String) ||
                !in.Optional(ej, "float", path, ev.floatParameter, &AnimJson::Number) ||
                !in.Optional(ej, "int", path, ev.intParameter, &AnimJson::Int) ||
                !in.Optional(ej, "string", path, ev.stringParameter, &AnimJson::String))
                return nullptr;
            if (ev.functionName.empty())
                return in.Fail(path + ".function", "an event needs a function name"), nullptr;
            // A missing time is 0, which is always inside. The test has to follow the length
            // handling above, since clip->length is not final before it.
            if (ev.time < 0 || ev.time > clip->length)
                return in.Fail(path + ".time",
                               "the time is outside the clip (0 to " + std::to_string(clip->length) + ")"),
                       nullptr;
            clip->events.push_back(std::move(ev));
        }
        // Files may list events in any order; playback walks them front to back and expects them
        // by time.
        clip->SortEvents();
    }
    return clip;
}

} // namespace engine
