/*
 * Gives pool keys their identity, their order and the base name of their copies.
 */
#include "game/flow/pool/PoolTemplate.h"

#include <cstdint>
#include <tuple>

// The id is taken once, here, and outlives the object. A null object leaves it 0, which makes the
// template neither live nor present.
PoolTemplate::PoolTemplate(engine::GameObject* object) : object_(object) {
    if (object)
        objectId_ = object->GetInstanceID();
}

std::string PoolTemplate::Name() const {
    if (prefab_)
        return prefab_->rootName();
    if (engine::GameObject* go = object_.get())
        return go->name;
    // Reached by an empty template, or by a live one whose object has since died.
    return "Missing";
}

// Compares the same two fields as operator==, so map lookup and equality agree. The addresses are
// turned into integers because < on pointers to unrelated objects has no guaranteed order.
bool operator<(const PoolTemplate& a, const PoolTemplate& b) {
    const auto pa = reinterpret_cast<std::uintptr_t>(a.prefab_);
    const auto pb = reinterpret_cast<std::uintptr_t>(b.prefab_);
    return std::tie(pa, a.objectId_) < std::tie(pb, b.objectId_);
}
