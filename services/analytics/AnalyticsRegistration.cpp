/*
 * Makes GameService available to the component registry under the name "GameService".
 */
#include "services/analytics/AnalyticsRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "services/analytics/GameService.h"

void RegisterAnalyticsComponents(engine::ComponentRegistry& registry) {
    registry.Register<GameService>("GameService");
}
