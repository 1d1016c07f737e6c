#include "game/combat/destruction/BrokenObject.h"

#include "engine/content/Fields.h"

void BrokenObject::Describe(engine::Fields<BrokenObject>& f) {
    f.Field("brokenTemplate", &BrokenObject::brokenTemplate);
}
