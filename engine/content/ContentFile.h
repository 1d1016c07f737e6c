#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// Files larger than this are refused rather than read into memory.
inline constexpr std::uintmax_t kMaxContentFileBytes = 64u * 1024u * 1024u;

// Reads a whole content file (text or binary) into `bytes`. False with `error` naming the file
// when it is missing, not a regular file, too big or unreadable. Every loader of content files
// goes through here, so a broken or hostile file fails the same clear way everywhere.
bool ReadContentFile(const std::filesystem::path& path, std::string& bytes, std::string& error);

} // namespace engine
