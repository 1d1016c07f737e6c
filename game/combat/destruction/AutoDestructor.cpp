#include "game/combat/destruction/AutoDestructor.h"

#include "engine/content/Fields.h"

void AutoDestructor::Describe(engine::Fields<AutoDestructor>& f) {
    f.Field("timeDestroy", &AutoDestructor::timeDestroy);
    f.Field("isPutToPool", &AutoDestructor::isPutToPool);
    f.Field("typeDestroy", &AutoDestructor::typeDestroy);
}
