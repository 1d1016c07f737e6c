/*
 * Registers AudioSource under the name content uses for it, and lets AudioClip add its own asset
 * kind to the database.
 */
#include "engine/audio/AudioRegistration.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource");
}

void RegisterAudioAssets(AssetDatabase& database) {
    AudioClip::RegisterKind(database);
}

} // namespace engine
