#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Asset.h"
#include "engine/content/ContentReport.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector3Key {
    float time = 0;
    Vector3 value;
};
struct QuaternionKey {
    float time = 0;
    Quaternion value = Quaternion::identity();
};

// The keys of one bone. `path` is relative to the animator's object ("" is that object itself).
struct BoneCurve {
    std::string path;
    std::vector<Vector3Key> position;
    std::vector<QuaternionKey> rotation;
    std::vector<Vector3Key> scale;
};

// A call of a named method on the animated object's behaviours when playback passes `time`.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
};

// Keyframed local poses of named bones, sampled with linear interpolation (slerp for rotations)
// and held at the first and last keys. Loaded from "<id>.clip.json" or built in code.
class AnimationClip : public Asset {
public:
    using AssetKind = AnimationClip;
    static constexpr const char* kSuffix = ".clip.json";

    std::string name;
    float length = 1;
    bool loop = false;
    float frameRate = 30;
    std::vector<BoneCurve> curves;
    std::vector<AnimationEvent> events; // kept sorted by time (SortEvents after editing)

    void SortEvents();
    // Checks a clip built in code the way files are checked: a positive length, finite values,
    // increasing key times, events inside the clip. False with the first fault in `error`.
    bool Validate(std::string* error = nullptr) const;

    // Samples one curve at clip time `t`. Each returns false when the curve has no keys.
    static bool Sample(const std::vector<Vector3Key>& keys, float t, Vector3& out);
    static bool Sample(const std::vector<QuaternionKey>& keys, float t, Quaternion& out);

    // Reads a clip from its JSON form; null after fatal faults in `report`.
    static std::unique_ptr<AnimationClip> FromJson(const nlohmann::json& j, const std::string& file,
                                                   const std::string& defaultName, ContentReport& report);
};

} // namespace engine
