#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Behaviour;

// A scene object: name, tag, layer, activation and an ordered list of components, the first
// of which is always its Transform. Owned by its parent (or its scene when it is a root).
class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";

    // New root object in the active scene (or the given one); Awake runs as components are added.
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
    // New object under a parent (local pose identity).
    static GameObject* Create(std::string name, Transform* parent);
    // Builds an object that stays inactive until `Activate` (used by loaders that wire a whole
    // tree before any Awake runs). `finalActive` is the activeSelf it will take.
    static GameObject* CreateDormant(std::string name, Transform* parent, Scene* scene);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene* scene() const;

    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(!std::is_same_v<T, Transform>, "every object already has a Transform");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    // Type-erased form for loaders and factories.
    Component* AttachComponent(std::unique_ptr<Component> component);

    // The first component that is a T, in attach order. Answers are remembered per type until
    // a component is added or removed, so repeated look-ups (hits and misses) cost a few
    // pointer compares instead of a cast per component.
    template <class T> T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return transform_;
        } else {
            const std::type_info* key = &typeid(T);
            for (const Lookup& l : lookups_)
                if (l.type == key)
                    return static_cast<T*>(l.found);
            T* found = nullptr;
            for (auto* c : components_)
                if ((found = dynamic_cast<T*>(c)))
                    break;
            Remember(key, found);
            return found;
        }
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto* c : components_)
            if (auto* t = dynamic_cast<T*>(c))
                out.push_back(t);
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (int i = 0; i < transform_->childCount(); ++i)
            if (T* t = transform_->GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>())
                return c;
        return nullptr;
    }

    const std::vector<Component*>& components() const { return components_; }

    // Activates a dormant object made by CreateDormant: Awake/OnEnable run for the whole tree.
    void Activate(bool activeSelf);
    // The activeSelf a dormant scene root takes when its scene finishes loading.
    void SetActiveAfterLoad(bool value) { dormantActive_ = value; }
    bool activeAfterLoad() const { return dormantActive_; }

    std::string ToString() const override { return name; }

    ~GameObject() override;

private:
    friend class Transform;
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    GameObject();

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        GetComponents<T>(out);
        for (int i = 0; i < transform_->childCount(); ++i)
            transform_->GetChild(i)->gameObject().CollectInChildren(out, includeInactive);
    }

    // Recomputes activeInHierarchy for this subtree and runs Awake/OnEnable/OnDisable.
    void PropagateActive(bool parentActive);
    void RemoveComponentEntry(Component* c);
    void Remember(const std::type_info* type, void* found) const;

    struct Lookup {
        const std::type_info* type; // typeid of the asked type: one address per type
        void* found;                // a T* (null: no such component)
    };
    mutable std::vector<Lookup> lookups_; // forgotten whenever components_ changes

    std::vector<std::unique_ptr<Component>> owned_;
    std::vector<Component*> components_; // in attach order; [0] is the Transform
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr; // scene of the root; children look it up through the root
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool dormantActive_ = true;
};

template <class T> T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

} // namespace engine
