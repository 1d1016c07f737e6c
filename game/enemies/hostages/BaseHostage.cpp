#include "game/enemies/hostages/BaseHostage.h"

#include "engine/content/Fields.h"

void BaseHostage::Describe(engine::Fields<BaseHostage>& f) {
    f.Field("hideout", &BaseHostage::hideout);
    f.Field("hostageAgent", &BaseHostage::hostageAgent);
    f.Field("hostageAnimator", &BaseHostage::hostageAnimator);
    f.Field("hostageCol", &BaseHostage::hostageCol);
    f.Field("hostageRenderer", &BaseHostage::hostageRenderer);
    f.Field("deathMaterial", &BaseHostage::deathMaterial);
    f.Field("emojiFx", &BaseHostage::emojiFx);
    f.Field("isIdleState", &BaseHostage::isIdleState);
    f.Field("isHideState", &BaseHostage::isHideState);
    f.Field("isOnBuildingState", &BaseHostage::isOnBuildingState);
}
