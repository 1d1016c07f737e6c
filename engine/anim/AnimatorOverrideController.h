#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/content/ContentReport.h"

namespace engine {

class AssetDatabase;

// A controller's state machine with some clips swapped. Overrides are keyed by the ORIGINAL
// clip's name and replace that clip everywhere the base controller uses it; a state "Attack"
// is affected only when its clip is named "Attack". Made at run time or loaded from
// "<id>.overrides.json". Animators playing it rebind on the next update after a change,
// keeping their state and parameters.
class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    using AssetKind = AnimatorOverrideController;
    static constexpr const char* kSuffix = ".overrides.json";

    AnimatorOverrideController() = default;
    explicit AnimatorOverrideController(const AnimatorController* base) : base_(base) {}

    const AnimatorController* runtimeAnimatorController() const { return base_; }
    // A new base drops the overrides of the old one.
    void SetRuntimeAnimatorController(const AnimatorController* base);

    // The override of the clip named `originalClipName`, else that original clip; null when the
    // base uses no clip of that name.
    const AnimationClip* Get(std::string_view originalClipName) const;
    // Null restores the original. False (with a warning) when the base uses no such clip.
    bool Set(std::string_view originalClipName, const AnimationClip* clip);
    bool Set(const AnimationClip* original, const AnimationClip* clip);
    // Several changes with one rebind.
    void ApplyOverrides(const std::vector<std::pair<std::string, const AnimationClip*>>& overrides);
    int overridesCount() const { return static_cast<int>(overrides_.size()); }

    const AnimatorController* baseController() const override { return base_; }
    const AnimationClip* Resolve(const AnimationClip* original) const override;
    unsigned version() const override { return version_; }

    // {"controller": "<controller id>", "overrides": {"<original clip name>": "<clip id>"}}
    static std::unique_ptr<AnimatorOverrideController> FromJson(const nlohmann::json& j,
                                                                const std::string& file,
                                                                AssetDatabase& database,
                                                                ContentReport& report);

private:
    const AnimationClip* FindOriginal(std::string_view name) const;
    bool SetQuiet(std::string_view originalClipName, const AnimationClip* clip);

    const AnimatorController* base_ = nullptr;
    std::vector<std::pair<const AnimationClip*, const AnimationClip*>> overrides_; // original → replacement
    unsigned version_ = 1;
};

} // namespace engine
