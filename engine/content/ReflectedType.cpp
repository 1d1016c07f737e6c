/*
 * Answers field queries by scanning the type's field list in order; names must match exactly, and
 * the first match wins.
 */
#include "engine/content/ReflectedType.h"

namespace engine {

const FieldInfo* ReflectedType::FindField(std::string_view name) const {
    for (auto& f : fields_)
        if (f.name == name)
            return &f;
    return nullptr;
}

std::vector<std::string> ReflectedType::FieldNames() const {
    std::vector<std::string> out;
    out.reserve(fields_.size());
    for (auto& f : fields_)
        out.push_back(f.name);
    return out;
}

} // namespace engine
