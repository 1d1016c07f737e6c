#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Replaces `path` with `contents` so that a crash at any moment leaves either the old file or
// the new one, never a part: a temporary beside it, flushed to disk, renamed over, and the
// folder flushed so the rename itself survives a power cut.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& contents, std::string* error);

// The whole file, or empty when it cannot be read or is larger than `maxBytes` (`error` says
// which; a missing file leaves `error` empty).
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes,
                                         std::string* error);

// Moves a damaged file aside as "<name>.damaged-<n>" (the first n not taken) and returns the
// new path, or empty when it could not be moved.
std::filesystem::path SetFileAside(const std::filesystem::path& path, std::string* error);

} // namespace engine
