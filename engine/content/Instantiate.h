#pragma once

#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class Prefab;
class Transform;

// A fresh copy of the prefab's tree, named "<root>(Clone)", under `parent` (null: a root of the
// active scene) with the prefab's local pose, or at the given world position / rotation. Every
// reference inside it is wired before any Awake runs; Awake and OnEnable run before this
// returns (Start waits for the next start pass). Null, with the faults logged, when the prefab
// has a fatal fault or no engine is running.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr,
                        std::optional<Vector3> position = {}, std::optional<Quaternion> rotation = {});

// The same for a prefab that may be missing (a failed AssetRef): null with an error then.
GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr,
                        std::optional<Vector3> position = {}, std::optional<Quaternion> rotation = {});

// A copy of a live object tree through the registered fields: names, tags, layers, activation,
// local poses, components (with their enabled flags) and every described field. References to
// objects and components inside the copied tree point at their copies; references outside it
// stay. State that is not described is not copied, and components of unregistered types are
// left out (with an error). Without `parent` the copy is a root of the active scene at the
// original's world pose.
GameObject* Instantiate(const ComponentRegistry& registry, GameObject* original, Transform* parent = nullptr,
                        std::optional<Vector3> position = {}, std::optional<Quaternion> rotation = {});

} // namespace engine
