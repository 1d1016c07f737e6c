/*
 * Binds the reminder texts to their content field names and looks them up by reminder kind.
 */
#include "game/data/DataNotification.h"

#include "engine/content/Fields.h"
#include "game/data/DataEnumNames.h"

void DataNoti::Describe(engine::Fields<DataNoti>& f) {
    f.Field("ListTitles", &DataNoti::ListTitles);
    f.Field("ListContents", &DataNoti::ListContents);
}

void DataNotification::Describe(engine::Fields<DataNotification>& f) {
    f.Field("DictDataNoti", &DataNotification::DictDataNoti);
}

const DataNoti* DataNotification::Find(TypeNoti type) const {
    auto it = DictDataNoti.find(type);
    // Points into the map itself, so the pointer is good only while that entry exists.
    return it == DictDataNoti.end() ? nullptr : &it->second;
}
