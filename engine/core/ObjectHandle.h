#pragma once

namespace engine {

class Object;

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct ObjectHandle {
    Object* object = nullptr;
};

} // namespace engine
