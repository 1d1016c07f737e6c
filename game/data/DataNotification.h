#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/FieldsFwd.h"
#include "game/data/TypeNoti.h"

// The texts one reminder draws from: a title and a body, each picked at random.
struct DataNoti {
    static void Describe(engine::Fields<DataNoti>& f);
    std::vector<std::string> ListTitles;
    std::vector<std::string> ListContents;
};

// Reminder texts by reminder kind.
class DataNotification : public engine::DataAsset {
public:
    static void Describe(engine::Fields<DataNotification>& f);
    std::map<TypeNoti, DataNoti> DictDataNoti;

    // The texts of a kind, or null when the table has none.
    const DataNoti* Find(TypeNoti type) const;
};
