/*
 * Names, reads, writes and checks the creatives kept under the persistent data folder. File names
 * are built from the package name, so an entry whose package name is not valid gets no file at
 * all. Writes go to a temporary file in the target's folder and are renamed into place, so a
 * reader finds the old content or the new, never a part. Failures come back as false with a text
 * in `error`.
 */
#include "game/promo/PromoCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include <stb_image.h>

#include "engine/platform/Application.h"
#include "engine/platform/DesktopEntries.h"
#include "engine/platform/Paths.h"

namespace PromoCache {

namespace {

// write may take only part of the bytes, so the loop goes on from where it stopped; a call
// interrupted by a signal is simply repeated.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::filesystem::path ImageFolder() {
    return engine::Application::persistentDataPath() / "AppPromotion" / "Image";
}

std::filesystem::path VideoFolder() {
    return engine::Application::persistentDataPath() / "AppPromotion" / "Video";
}

// The Id is added to the package name, so package com.maker.game with Id 7 is kept as
// com.maker.game7.
std::optional<std::filesystem::path> ImageFile(const PromotionConfig& config) {
    if (!engine::IsPackageName(config.PackageName))
        return std::nullopt;
    return ImageFolder() / (config.PackageName + std::to_string(config.Id));
}

// Without the Id in the name, entries of the same package share one clip file.
std::optional<std::filesystem::path> VideoFile(const PromotionConfig& config) {
    if (!engine::IsPackageName(config.PackageName))
        return std::nullopt;
    return VideoFolder() / (config.PackageName + ".mp4");
}

// The size is checked before any content is loaded, so an oversized file costs no memory.
bool Read(const std::filesystem::path& file, std::size_t maxBytes, std::string& bytes, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no cached file";
        return false;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > maxBytes) {
        error = ec ? ec.message() : "the cached file is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        error = "the cached file could not be read";
        return false;
    }
    return true;
}

// For com.maker.game.mp4 this gives .com.maker.game.mp4.part in the same folder, which lets the
// later rename stay within one file system.
std::filesystem::path PendingFile(const std::filesystem::path& file) {
    return file.parent_path() / ("." + file.filename().string() + ".part");
}

bool WriteAtomically(const std::filesystem::path& file, const std::string& bytes, std::string& error) {
    if (!engine::EnsureDir(file.parent_path(), &error))
        return false;
    // A name of its own for every write, so two writes of one file never share a half.
    std::string pattern = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
    // mkostemp replaces the X characters inside `pattern`, so the temporary path can be taken from
    // it only after this call.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    const std::filesystem::path temp = pattern;
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The data is flushed to disk before the rename, or a crash could leave the final name on a
    // file with missing content.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved because close may change errno before the message is made.
    const int savedErrno = errno;
    ::close(fd);
    std::error_code ec;
    if (!written) {
        error = std::strerror(savedErrno);
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

// Accepts by content and not by name: the first bytes must be a PNG or JPEG signature, then the
// header must give sides from 1 to kMaxImageSide.
bool IsAcceptedImage(const std::string& bytes, std::string& error) {
    static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr unsigned char kJpeg[] = {0xff, 0xd8, 0xff};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const bool png = bytes.size() >= sizeof kPng && std::memcmp(data, kPng, sizeof kPng) == 0;
    const bool jpeg = bytes.size() >= sizeof kJpeg && std::memcmp(data, kJpeg, sizeof kJpeg) == 0;
    if (!png && !jpeg) {
        error = "not a PNG or JPEG picture";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The size test comes first, so the length is known to be bounded before it is cast to int.
    // Only the header is parsed here, not the pixels.
    if (bytes.size() > kMaxImageBytes ||
        !stbi_info_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &channels)) {
        error = "an unreadable picture";
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
        error = "picture size " + std::to_string(w) + "x" + std::to_string(h) + " is outside 1.." +
                std::to_string(kMaxImageSide);
        return false;
    }
    return true;
}

} // namespace PromoCache
