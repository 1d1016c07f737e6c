#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Checks a single Detour tile buffer before Detour trusts it: header, section sizes and every
// index inside it. Empty when sound, else the first fault found. Detour itself checks only the
// magic and version, so a damaged or crafted buffer would make it read out of bounds.
std::string CheckDetourTile(const unsigned char* data, std::size_t size);

} // namespace engine
