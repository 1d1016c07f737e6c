/*
 * Runs a field's type-erased read on a cleared context and turns what it left behind into report
 * entries, each naming the owner and field.
 */
#include "engine/content/FieldReading.h"

namespace engine {

bool ReadContentField(const FieldInfo& field, void* self, const nlohmann::json& value, ReadContext& ctx,
                      ContentReport& report, const FieldSite& site) {
    ctx.error.clear();
    ctx.problems.clear();
    ctx.warnings.clear();
    ctx.location.clear();
    const bool ok = field.read(self, value, ctx);
    const std::string where = site.owner + ", field '" + field.name + "'";
    // After a failed read the collected problems are dropped, since the value holding those nulls
    // was never stored.
    if (!ok)
        report.Add(FaultLevel::Error, site.file, site.objectPath,
                   where + ": " + ctx.error + " (the default is kept)");
    else
        for (auto& p : ctx.problems)
            report.Add(FaultLevel::Error, site.file, site.objectPath, where + ": " + p);
    for (auto& w : ctx.warnings)
        report.Add(FaultLevel::Warning, site.file, site.objectPath, where + ": " + w);
    return ok;
}

} // namespace engine
