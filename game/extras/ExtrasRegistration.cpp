/*
 * Enters the reminder manager in the component registry under a fixed name.
 */
#include "game/extras/ExtrasRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/extras/NotificationManager.h"

void RegisterExtrasComponents(engine::ComponentRegistry& r) {
    r.Register<NotificationManager>("NotificationManager");
}
