#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/FieldContext.h"

namespace engine {

// One serialized field of a reflected type, type-erased. `self` points at the object as its
// registered type.
struct FieldInfo {
    std::string name;
    // Holds scene-object references: loaders read it after the whole tree exists.
    bool hasRefs = false;
    // Reads into a copy and stores it only on success, so a bad value keeps the old one.
    std::function<bool(void* self, const nlohmann::json& value, ReadContext& ctx)> read;
    std::function<nlohmann::json(const void* self, WriteContext& ctx)> write;
    // Copies the field from an original into its clone, remapping references.
    std::function<void(const void* from, void* to, const CloneContext& ctx)> copy;
};

} // namespace engine
