/*
 * Enters the flow's managers and level components in the registry, each under a string equal to
 * its type name; DataMapTranform has the same spelling in both places.
 */
#include "game/flow/FlowRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LoadingStartManager.h"
#include "game/flow/level/DataMapTranform.h"
#include "game/flow/level/PopupPulseAnimation.h"

void RegisterFlowComponents(engine::ComponentRegistry& r) {
    r.Register<GameManager>("GameManager");
    r.Register<LevelManager>("LevelManager");
    r.Register<LoadingStartManager>("LoadingStartManager");
    r.Register<DataMapTranform>("DataMapTranform");
    r.Register<PopupPulseAnimation>("PopupPulseAnimation");
}
