#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Anything attached to a GameObject. Plain components have no lifecycle; Behaviour adds it.
class Component : public Object {
public:
    // Valid only once attached: the pointer is still null while a derived constructor runs.
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    bool CompareTag(std::string_view tag) const;
    std::string ToString() const override;
    // Whether this is a Behaviour (Behaviour::Of gives it as one): a flag, not a cast.
    bool isBehaviour() const { return isBehaviour_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Behaviour;
    GameObject* gameObject_ = nullptr;
    bool isBehaviour_ = false;
};

} // namespace engine
