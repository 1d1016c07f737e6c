#include "game/audio/AudioRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "game/audio/SoundManager.h"

void RegisterAudioComponents(engine::ComponentRegistry& r) {
    r.Register<SoundManager>("SoundManager");
}
