#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color32.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear };

// An RGBA8 image in memory, rows bottom to top (GL order). Change `pixels` then MarkChanged.
class Texture {
public:
    std::string name;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

    Texture() = default;
    Texture(int width, int height, Color32 fill = {255, 255, 255, 255});

    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void SetPixel(int x, int y, Color32 c);
    Color32 GetPixel(int x, int y) const;
    void MarkChanged() { ++version_; }
    unsigned version() const { return version_; }

    // PNG/JPEG/... through stb_image; null with a message naming the file on failure.
    static std::shared_ptr<Texture> LoadFromFile(const std::string& path, std::string* error = nullptr);
    // Decodes a PNG (or any format stb_image reads) already in memory; `name` is for messages.
    // Pictures wider or taller than kMaxSide are refused before any pixel is allocated.
    static std::shared_ptr<Texture> Decode(const std::string& bytes, const std::string& name,
                                           std::string* error = nullptr);

    // Far above any texture the game ships (160 pixels) and within every GPU's limit.
    static constexpr int kMaxSide = 4096;

    mutable std::shared_ptr<void> gpuData;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    unsigned version_ = 1;
};

} // namespace engine
