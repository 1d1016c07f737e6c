/*
 * Registers the five node lists of a spawn layout. Each key is a separate string, so renaming a
 * member does not change its key.
 */
#include "game/flow/level/DataMapTranform.h"

#include "engine/content/Fields.h"

void DataMapTranform::Describe(engine::Fields<DataMapTranform>& f) {
    f.Field("EnemyTransformData", &DataMapTranform::EnemyTransformData);
    f.Field("HostageTransformData", &DataMapTranform::HostageTransformData);
    f.Field("BuildingTransformData", &DataMapTranform::BuildingTransformData);
    f.Field("EnemyTargetData", &DataMapTranform::EnemyTargetData);
    f.Field("HostageTargetData", &DataMapTranform::HostageTargetData);
}
