#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A preference file that is damaged or belongs to another program is never deleted: it is
// renamed, with its WAL and shared-memory companions, to `<file>.corrupt-<local date-time>`
// (plus "-N" when that name is taken), so the game can start with a fresh store.
// `reason` completes "preferences file '<file>' ..."; `message` says what was done, for the
// player-facing notice. False when the file could not be moved and was left where it was.
bool SetAsideUnusableStore(const std::filesystem::path& file, std::string_view reason, std::string& message);

} // namespace engine
