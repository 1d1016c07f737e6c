/*
 * Base of what can be attached to a GameObject, which as a friend can set the back pointer that
 * the accessors go through.
 */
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

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

} // namespace engine
