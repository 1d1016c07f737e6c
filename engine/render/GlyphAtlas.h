#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

// One rasterised glyph. The quad is relative to the pen on the baseline, in pixels of the
// size it was rasterised at (x right, y up); uv in the atlas texture.
struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
    bool ink = false; // false for spaces: nothing to draw, only the advance
};

// Vertical metrics of one pixel size, in pixels; descent is negative.
struct FontMetrics {
    float ascent = 0;
    float descent = 0;
    float lineSkip = 0;
};

// The one font (it covers Latin and the game's Chinese) through SDL2_ttf, with glyphs
// rasterised on first use into a shared texture: white, coverage in alpha, a small white
// block at the corner so untextured quads can batch with text. The font opens once; when it
// cannot, one message names the file and text draws nothing from then on.
class GlyphAtlas {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 256;

    // An empty path uses kDefaultFontPath.
    explicit GlyphAtlas(std::string fontPath = {}, int atlasSize = 1024);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const std::string& fontPath() const { return fontPath_; }
    // Opens the font on the first call; false (then and after) when it cannot be read.
    bool Ready();
    // Why the font is not ready ("" while it is or before the first try).
    const std::string& error() const { return error_; }

    // Sizes are clamped to kMinPixelSize..kMaxPixelSize.
    bool Metrics(int pixelSize, FontMetrics& out);
    // The glyph, rasterised now if new; null when there is no font or the atlas is full this
    // frame. Invalid code points come in as U+FFFD.
    const Glyph* Find(uint32_t codePoint, int pixelSize);

    // The texture to draw glyphs (and the white block) with.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Texture coordinate inside the white block.
    float whiteU() const { return whiteU_; }
    float whiteV() const { return whiteV_; }

    // Call once a frame before building text: an atlas that filled up starts over, so the
    // glyphs that did not fit appear from this frame on.
    void BeginFrame();
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }
    int resets() const { return resets_; }

private:
    struct Face;
    Face* FaceFor(int pixelSize);
    bool Place(int w, int h, int& x, int& y);
    void Clear();

    std::string fontPath_;
    int size_;
    bool tried_ = false;
    bool ttfStarted_ = false;
    std::string error_;
    std::map<int, std::unique_ptr<Face>> faces_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::shared_ptr<Texture> texture_;
    float whiteU_ = 0, whiteV_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0; // packing, rows from the top
    bool full_ = false;
    int resets_ = 0;
};

} // namespace engine
