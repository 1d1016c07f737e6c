/*
 * Declares the game's audio registration; callers need the full registry type.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}
void RegisterAudioComponents(engine::ComponentRegistry& registry);
