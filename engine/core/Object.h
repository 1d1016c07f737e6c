#pragma once

#include <memory>
#include <string>

#include <typeinfo>

#include "engine/core/ObjectHandle.h"

namespace engine {

// Root of everything the engine owns and the game refers to through Ref<T>.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    bool IsDestroyed() const { return handle_->object == nullptr; }
    const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }

    // Deferred to the end of the current frame (OnDisable, then OnDestroy).
    static void Destroy(Object* object);
    // Immediate: callbacks run now and every Ref reads null on return.
    static void DestroyImmediate(Object* object);

    virtual std::string ToString() const;

protected:
    // Called by the engine when the object dies; clears every Ref.
    void MarkDestroyed() { handle_->object = nullptr; }
    friend class Engine;
    friend class GameObject;

private:
    std::shared_ptr<ObjectHandle> handle_;
    int instanceId_;
};

// Type name for diagnostics, without namespaces.
std::string TypeNameOf(const std::type_info& type);

} // namespace engine
