/*
 * Registers the engine's audio components, then adds the game's sound manager and sound data under
 * their content names.
 */
#include "game/audio/AudioRegistration.h"

#include "engine/audio/AudioRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "game/audio/SoundData.h"
#include "game/audio/SoundManager.h"

void RegisterAudioComponents(engine::ComponentRegistry& r) {
    engine::RegisterAudioComponents(r);
    r.Register<SoundManager>("SoundManager");
    r.RegisterAsset<SoundData>("SoundData");
}
