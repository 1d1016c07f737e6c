/*
 * Binds the warning popup's monster icon list to content.
 */
#include "game/data/DataTypeEnemyIcon.h"

#include "engine/content/Fields.h"

void DataTypeEnemyIcon::Describe(engine::Fields<DataTypeEnemyIcon>& f) {
    f.Field("DataEnemyIconList", &DataTypeEnemyIcon::DataEnemyIconList);
}
