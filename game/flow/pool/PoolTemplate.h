#pragma once

#include <string>

#include "engine/content/AssetRef.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// What the object pool copies: a prefab asset (the database keeps it alive, so its address is
// its identity) or a live template object in a scene (copied through the component registry).
// The live form keeps a weak reference plus the instance id it had, so a template that dies
// still names the same pool and simply stops being present.
class PoolTemplate {
public:
    PoolTemplate() = default;
    PoolTemplate(const engine::Prefab* prefab) : prefab_(prefab) {}
    PoolTemplate(const engine::Prefab& prefab) : prefab_(&prefab) {}
    PoolTemplate(engine::GameObject* object);
    PoolTemplate(const engine::Ref<engine::GameObject>& object) : PoolTemplate(object.get()) {}
    // Loads the asset on first use; empty (not present) when nothing is assigned or it fails.
    PoolTemplate(const engine::AssetRef<engine::Prefab>& asset) : prefab_(asset.get()) {}

    const engine::Prefab* prefab() const { return prefab_; }
    engine::GameObject* object() const { return object_.get(); }
    bool isLive() const { return objectId_ != 0; }
    // A prefab, or a live template that still exists.
    bool present() const { return prefab_ != nullptr || object_.get() != nullptr; }
    // Base name the copies are named after.
    std::string Name() const;

    friend bool operator==(const PoolTemplate& a, const PoolTemplate& b) {
        return a.prefab_ == b.prefab_ && a.objectId_ == b.objectId_;
    }
    friend bool operator<(const PoolTemplate& a, const PoolTemplate& b);

private:
    const engine::Prefab* prefab_ = nullptr;
    engine::Ref<engine::GameObject> object_;
    int objectId_ = 0; // instance ids are process-wide, so this never aliases another object
};
