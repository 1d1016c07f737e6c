/*
 * Registers the PuppetMaster type with the component registry it is given, under a fixed string
 * name.
 */
#include "engine/puppet/PuppetRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "engine/puppet/PuppetMaster.h"

namespace engine {

void RegisterPuppetComponents(ComponentRegistry& registry) {
    registry.Register<PuppetMaster>("PuppetMaster");
}

} // namespace engine
