#pragma once

namespace engine {
class AssetDatabase;
class ComponentRegistry;
// The audio components by the names content uses, and the ".wav" clip kind.
void RegisterAudioComponents(ComponentRegistry& registry);
void RegisterAudioAssets(AssetDatabase& database);
} // namespace engine
