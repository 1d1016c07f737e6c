#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "game/promo/AppPromotion.h"

// The creatives kept on disk under the data folder, "AppPromotion/Image/<package><Id>" and
// "AppPromotion/Video/<package>.mp4". Only package names of the strict form make a file name, so
// no entry of the list can name a file outside these folders.
namespace PromoCache {

// Far above a slot's picture or a short clip; a larger download or file is refused.
inline constexpr std::size_t kMaxImageBytes = 4u << 20;
inline constexpr std::size_t kMaxVideoBytes = 16u << 20;
inline constexpr int kMaxImageSide = 2048;

std::filesystem::path ImageFolder();
std::filesystem::path VideoFolder();
// Null for a package that is not a package name.
std::optional<std::filesystem::path> ImageFile(const PromotionConfig& config);
std::optional<std::filesystem::path> VideoFile(const PromotionConfig& config);

// Reads a whole file of at most `maxBytes`.
bool Read(const std::filesystem::path& file, std::size_t maxBytes, std::string& bytes, std::string& error);
// Writes through a temporary file of its own in the same folder and renames it over `file`, so a
// write cut short never replaces a good file. Creates the folder when missing.
bool WriteAtomically(const std::filesystem::path& file, const std::string& bytes, std::string& error);
// A temporary name beside `file` for a download checked before it takes the file's place.
std::filesystem::path PendingFile(const std::filesystem::path& file);

// A PNG or JPEG of at most kMaxImageSide pixels a side, by its content.
bool IsAcceptedImage(const std::string& bytes, std::string& error);

} // namespace PromoCache
