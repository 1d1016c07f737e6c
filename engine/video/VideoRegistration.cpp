/*
 * Ties the type VideoPlayer to the string "VideoPlayer" in the registry passed in.
 */
#include "engine/video/VideoRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void RegisterVideoComponents(ComponentRegistry& registry) {
    registry.Register<VideoPlayer>("VideoPlayer");
}

} // namespace engine
