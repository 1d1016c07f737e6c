#include "game/enemies/pets/WeightAdjustor.h"

#include "engine/content/Fields.h"

void WeightAdjustor::Describe(engine::Fields<WeightAdjustor>& f) {
    f.Field("layerIndexLeg", &WeightAdjustor::layerIndexLeg);
}
