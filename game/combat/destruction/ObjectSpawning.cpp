#include "game/combat/destruction/ObjectSpawning.h"

#include "engine/content/Fields.h"

void ObjectSpawning::Describe(engine::Fields<ObjectSpawning>& f) {
    f.Field("generatedObjectArray", &ObjectSpawning::generatedObjectArray);
}
