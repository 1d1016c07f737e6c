/*
 * Swaps clips under a base controller while leaving its state machine as it is. A clip name is
 * looked up among the clips that the base's states hold, and the pointer found becomes the key in
 * a short list of replacements, which Resolve scans. Run-time edits and loading from JSON both
 * store through SetQuiet. The public setters add the version bump that tells animators to rebind.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include "engine/anim/AnimJson.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Debug.h"

namespace engine {

void AnimatorOverrideController::SetRuntimeAnimatorController(const AnimatorController* base) {
    // Setting the same base again keeps its overrides and the version, so nothing rebinds.
    if (base == base_)
        return;
    base_ = base;
    overrides_.clear();
    ++version_;
}

const AnimationClip* AnimatorOverrideController::FindOriginal(std::string_view name) const {
    if (!base_)
        return nullptr;
    // Layers and states are searched in order, so if two different clips share a name, the first
    // one is the key.
    for (const auto& layer : base_->layers)
        for (const auto& state : layer.states)
            if (state.clip && state.clip->name == name)
                return state.clip;
    return nullptr;
}

const AnimationClip* AnimatorOverrideController::Get(std::string_view originalClipName) const {
    const AnimationClip* original = FindOriginal(originalClipName);
    return original ? Resolve(original) : nullptr;
}

// Leaves the version alone so that callers can batch edits. True means the name was found, even if
// the list did not change.
bool AnimatorOverrideController::SetQuiet(std::string_view originalClipName, const AnimationClip* clip) {
    const AnimationClip* original = FindOriginal(originalClipName);
    if (!original) {
        Debug::LogWarning("AnimatorOverrideController: the controller uses no clip named '" +
                          std::string(originalClipName) + "'");
        return false;
    }
    for (auto it = overrides_.begin(); it != overrides_.end(); ++it)
        if (it->first == original) {
            // Null or the original itself removes the entry, so overridesCount counts real
            // replacements only: A to B counts 1, then A to A counts 0. The erase invalidates the
            // iterator, hence the return right after the branch.
            if (clip && clip != original)
                it->second = clip;
            else
                overrides_.erase(it);
            return true;
        }
    if (clip && clip != original)
        overrides_.emplace_back(original, clip);
    return true;
}

bool AnimatorOverrideController::Set(std::string_view originalClipName, const AnimationClip* clip) {
    const bool ok = SetQuiet(originalClipName, clip);
    if (ok)
        ++version_;
    return ok;
}

bool AnimatorOverrideController::Set(const AnimationClip* original, const AnimationClip* clip) {
    if (!original)
        return false;
    // Goes by name, so the key is the base's own clip of that name, whichever pointer was passed.
    return Set(original->name, clip);
}

void AnimatorOverrideController::ApplyOverrides(
    const std::vector<std::pair<std::string, const AnimationClip*>>& overrides) {
    // An unknown name is skipped with a warning and the remaining pairs still apply.
    for (const auto& [name, clip] : overrides)
        SetQuiet(name, clip);
    ++version_;
}

const AnimationClip* AnimatorOverrideController::Resolve(const AnimationClip* original) const {
    // Compares pointers, not names. A null original matches no key and comes back as null.
    for (const auto& [from, to] : overrides_)
        if (from == original)
            return to;
    return original;
}

std::unique_ptr<AnimatorOverrideController> AnimatorOverrideController::FromJson(const nlohmann::json& j,
                                                                                 const std::string& file,
                                                                                 AssetDatabase& database,
                                                                                 ContentReport& report) {
    AnimJson in(file, report);
    if (!in.Object(j, ""))
        return nullptr;
    in.WarnUnknown(j, "", {"controller", "overrides"});
    std::string baseId;
    // The contains test must come first: operator[] on a const JSON object needs the key to exist.
    if (!j.contains("controller") || !in.String(j["controller"], ".controller", baseId)) {
        if (!j.contains("controller"))
            in.Fail(".controller", "an override set needs its base \"controller\"");
        return nullptr;
    }
    std::string error;
    const AnimatorController* base = database.Load<AnimatorController>(baseId, &error);
    if (!base) {
        in.Fail(".controller", "controller '" + baseId + "' does not load: " + error);
        return nullptr;
    }
    auto aoc = std::make_unique<AnimatorOverrideController>(base);
    if (auto ov = j.find("overrides"); ov != j.end()) {
        if (!in.Object(*ov, ".overrides"))
            return nullptr;
        // One bad entry fails the whole load, so a half-applied set is never returned.
        for (auto it = ov->begin(); it != ov->end(); ++it) {
            const std::string path = ".overrides." + it.key();
            std::string clipId;
            if (!in.String(it.value(), path, clipId))
                return nullptr;
            // Checked ahead of SetQuiet so that a wrong name becomes a load fault with its JSON
            // path, not just a logged warning.
            if (!aoc->FindOriginal(it.key())) {
                in.Fail(path, "the controller uses no clip named '" + it.key() + "'");
                return nullptr;
            }
            const AnimationClip* clip = database.Load<AnimationClip>(clipId, &error);
            if (!clip) {
                in.Fail(path, "clip '" + clipId + "' does not load: " + error);
                return nullptr;
            }
            // No version bump is needed, as no animator can hold this object before it is
            // returned.
            aoc->SetQuiet(it.key(), clip);
        }
    }
    return aoc;
}

} // namespace engine
