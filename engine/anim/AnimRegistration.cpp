/*
 * Connects the animation types to the content system, so that clips, controllers and override sets
 * load by file suffix and Animator is known by name. Each loader parses the requested file and
 * hands the JSON to the type's FromJson, and gives back a null asset when parsing fails.
 */
#include "engine/anim/AnimRegistration.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentJson.h"

namespace engine {

namespace {

// Supplies a clip's fallback name: "hero/run" gives "run", and an id without a slash is used
// whole.
std::string LastSegment(const std::string& id) {
    const auto slash = id.rfind('/');
    return slash == std::string::npos ? id : id.substr(slash + 1);
}

} // namespace

void RegisterAnimAssetKinds(AssetDatabase& database, const StateMachineBehaviourRegistry* behaviours) {
    database.RegisterKind<AnimationClip>(AnimationClip::kSuffix, [](const AssetLoadRequest& r) {
        nlohmann::json j;
        if (!ContentJson::Load(r.path, r.file, j, r.report))
            return std::unique_ptr<Asset>();
        // Both returns name the base pointer type because a lambda with a deduced return type
        // needs them to agree.
        return std::unique_ptr<Asset>(AnimationClip::FromJson(j, r.file, LastSegment(r.id), r.report));
    });
    // The loader keeps the bare `behaviours` pointer and uses it at each later load, not just
    // during registration.
    database.RegisterKind<AnimatorController>(
        AnimatorController::kSuffix, [behaviours](const AssetLoadRequest& r) {
            nlohmann::json j;
            if (!ContentJson::Load(r.path, r.file, j, r.report))
                return std::unique_ptr<Asset>();
            return std::unique_ptr<Asset>(
                AnimatorController::FromJson(j, r.file, r.database, behaviours, r.report));
        });
    database.RegisterKind<AnimatorOverrideController>(
        AnimatorOverrideController::kSuffix, [](const AssetLoadRequest& r) {
            nlohmann::json j;
            if (!ContentJson::Load(r.path, r.file, j, r.report))
                return std::unique_ptr<Asset>();
            return std::unique_ptr<Asset>(
                AnimatorOverrideController::FromJson(j, r.file, r.database, r.report));
        });
}

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator");
}

} // namespace engine
