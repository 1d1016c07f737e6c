#include "game/combat/player/PlayerController.h"

#include "engine/content/Fields.h"

void PlayerController::Describe(engine::Fields<PlayerController>& f) {
    f.Field("scopeOverlay", &PlayerController::scopeOverlay);
    f.Field("_FOVcache", &PlayerController::_FOVcache);
    f.Field("_FOVscoped", &PlayerController::_FOVscoped);
    f.Field("leftCamBound", &PlayerController::leftCamBound);
    f.Field("upCamBound", &PlayerController::upCamBound);
    f.Field("rightCamBound", &PlayerController::rightCamBound);
    f.Field("downCamBound", &PlayerController::downCamBound);
    f.Field("smoothTime", &PlayerController::smoothTime);
    f.Field("dataGun", &PlayerController::dataGun);
    f.Field("gunMovingPos", &PlayerController::gunMovingPos);
    f.Field("TapArea", &PlayerController::TapArea);
}
