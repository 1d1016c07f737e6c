/*
 * Enters BaseHostage and Emoji in the component registry, each under a string equal to its class
 * name.
 */
#include "game/enemies/hostages/HostageRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/enemies/hostages/BaseHostage.h"
#include "game/enemies/hostages/Emoji.h"

void RegisterHostageComponents(engine::ComponentRegistry& r) {
    r.Register<BaseHostage>("BaseHostage");
    r.Register<Emoji>("Emoji");
}
