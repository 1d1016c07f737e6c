/*
 * Forwards queries to the owning GameObject; ToString also works on an unattached component,
 * showing "?" for the object's name.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}
std::string Component::ToString() const {
    return (gameObject_ ? gameObject_->name : std::string("?")) + " (" + TypeNameOf(typeid(*this)) + ")";
}

} // namespace engine
