#pragma once

namespace engine {

class AssetDatabase;
class ComponentRegistry;
class StateMachineBehaviourRegistry;

// Clips (".clip.json"), controllers (".controller.json") and override sets (".overrides.json").
// With `behaviours`, controllers naming an unregistered state behaviour type fail to load;
// without it their behaviours are skipped with a warning. The registry must outlive `database`.
void RegisterAnimAssetKinds(AssetDatabase& database,
                            const StateMachineBehaviourRegistry* behaviours = nullptr);

// The Animator component.
void RegisterAnimComponents(ComponentRegistry& registry);

} // namespace engine
