/*
 * Holds RGBA8 pixels in memory and fills them from a plain colour, from single writes or from
 * encoded image bytes. LoadFromFile reads the bytes and passes them to Decode, which checks the
 * size, decodes and flips the rows into the bottom-up order the class keeps. Failures return null
 * and put a message in `error` when the caller passes one.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include <stb_image.h>

#include "engine/content/ContentFile.h"

namespace engine {

// Negative sides become 0 and give an empty image. The pixel count uses the clamped members, so
// they must stay declared before pixels_.
Texture::Texture(int width, int height, Color32 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

// Writes outside the image are ignored. The version does not change here, so call MarkChanged once
// after a run of writes.
void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
    pixels_[i + 3] = c.a;
}

Color32 Texture::GetPixel(int x, int y) const {
    // Outside the image the answer is transparent black, the same as a pixel that really holds it.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {0, 0, 0, 0};
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

std::shared_ptr<Texture> Texture::LoadFromFile(const std::string& path, std::string* error) {
    std::string bytes, why;
    if (!ReadContentFile(path, bytes, why)) {
        if (error)
            *error = "texture '" + path + "' could not be read: " + why;
        return nullptr;
    }
    auto tex = Decode(bytes, path, error);
    if (tex) {
        // Decode named the texture by its whole path; only the last part is kept, so
        // "art/ui/coin.png" becomes "coin.png".
        const auto slash = path.find_last_of('/');
        tex->name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    return tex;
}

std::shared_ptr<Texture> Texture::Decode(const std::string& bytes, const std::string& name,
                                         std::string* error) {
    int w = 0, h = 0, channels = 0;
    // stb takes the length as an int, so a larger size must be refused before the cast below.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        if (error)
            *error = "texture '" + name + "' could not be read: the file is too large";
        return nullptr;
    }
    const auto* encoded = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    // A few header bytes can claim a picture of gigabytes; stb would allocate it before
    // finding the data short, so the size is checked from the header first.
    if (stbi_info_from_memory(encoded, length, &w, &h, &channels) && (w > kMaxSide || h > kMaxSide)) {
        if (error)
            *error = "texture '" + name + "' could not be read: " + std::to_string(w) + "x" +
                     std::to_string(h) + " is larger than " + std::to_string(kMaxSide) + " pixels a side";
        return nullptr;
    }
    // The last argument asks for four channels whatever the file holds, which is why a row is w *
    // 4 bytes; `channels` only receives the file's own count.
    stbi_uc* data = stbi_load_from_memory(encoded, length, &w, &h, &channels, 4);
    if (!data) {
        if (error)
            *error = "texture '" + name + "' could not be read: " +
                     (stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(w, h);
    // Files store the top row first; GL samples row 0 as the bottom.
    const size_t row = static_cast<size_t>(w) * 4;
    // With h = 3, file row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(tex->pixels_.data() + static_cast<size_t>(h - 1 - y) * row,
                    data + static_cast<size_t>(y) * row, row);
    stbi_image_free(data);
    tex->name = name;
    return tex;
}

} // namespace engine
