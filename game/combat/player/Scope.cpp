#include "game/combat/player/Scope.h"

#include "engine/content/Fields.h"

void Scope::Describe(engine::Fields<Scope>& f) {
    f.Field("scopeImgList", &Scope::scopeImgList);
}
