#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ContentReport.h"
#include "engine/content/FieldContext.h"
#include "engine/content/FieldInfo.h"

namespace engine {

// Where a field being loaded lives, for the faults it may raise.
struct FieldSite {
    const std::string& file;
    const std::string& objectPath;
    const std::string& owner; // "component Health", "data asset DataGun"
};

// Reads one field from content and turns what the read found into faults: a rejected value is
// an error (the field keeps its value), null references and missing assets are errors, ignored
// members are warnings. Returns whether the value was stored.
bool ReadContentField(const FieldInfo& field, void* self, const nlohmann::json& value, ReadContext& ctx,
                      ContentReport& report, const FieldSite& site);

} // namespace engine
