/*
 * Binds the clip list to its content field and looks clips up by slot number, tolerating lists of
 * any length.
 */
#include "game/data/DataBrokenAnim.h"

#include "engine/content/Fields.h"

void DataBrokenAnim::Describe(engine::Fields<DataBrokenAnim>& f) {
    f.Field("BrokenAnimList", &DataBrokenAnim::BrokenAnimList);
}

std::string DataBrokenAnim::ClipId(int slot) const {
    // The size is cast to int so that a negative slot is not compared as a huge unsigned number.
    if (slot < 0 || slot >= static_cast<int>(BrokenAnimList.size()))
        return {};
    return BrokenAnimList[static_cast<std::size_t>(slot)];
}
