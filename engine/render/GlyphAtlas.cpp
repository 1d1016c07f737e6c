/*
 * Rasterises glyphs on demand and packs them into one texture, remembering each by size and code
 * point. Find looks in the cache first, then gets a face for the size, renders the glyph, trims it
 * to its inked pixels and has Place reserve room for it. When Place finds no room the atlas is
 * marked full, and new glyphs are refused until BeginFrame clears it. Cached glyphs are still
 * served in the meantime.
 */
#include "engine/render/GlyphAtlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/core/Debug.h"

namespace engine {

namespace {
constexpr int kPadding = 1; // between glyphs, so bilinear sampling never reads a neighbour
constexpr int kWhite = 4;   // side of the white block
constexpr size_t kMaxFaces = 32;
} // namespace

// An open font at one pixel size with its metrics; it owns the font handle and closes it on
// destruction.
struct GlyphAtlas::Face {
    TTF_Font* font = nullptr;
    FontMetrics metrics;
    ~Face() {
        if (font)
            TTF_CloseFont(font);
    }
};

GlyphAtlas::GlyphAtlas(std::string fontPath, int atlasSize)
    : fontPath_(fontPath.empty() ? kDefaultFontPath : std::move(fontPath)),
      size_(std::clamp(atlasSize, 64, 4096)) {
    texture_ = std::make_shared<Texture>(size_, size_, Color32{255, 255, 255, 0});
    texture_->name = "glyph atlas";
    texture_->wrapMode = TextureWrapMode::Clamp;
    texture_->filterMode = FilterMode::Bilinear;
    Clear();
}

// The faces must close their fonts before TTF_Quit shuts the library down, so the map is emptied
// first rather than left to member destruction.
GlyphAtlas::~GlyphAtlas() {
    faces_.clear();
    if (ttfStarted_)
        TTF_Quit();
}

bool GlyphAtlas::Ready() {
    if (tried_)
        return error_.empty();
    // Set before any work, so a failure is logged once and later calls answer from error_ alone.
    tried_ = true;
    auto fail = [&](const std::string& why) {
        error_ = "font '" + fontPath_ + "' " + why + "; text is not drawn (the default font comes with " +
                 "the package fonts-wqy-microhei)";
        Debug::LogError(error_);
        return false;
    };
    if (!std::ifstream(fontPath_, std::ios::binary).good())
        return fail("cannot be read (missing file or no permission)");
    if (TTF_Init() != 0)
        return fail(std::string("cannot be used: SDL_ttf did not start: ") + TTF_GetError());
    // Recorded before the probe, so the destructor still calls TTF_Quit when the font itself turns
    // out to be unusable.
    ttfStarted_ = true;
    TTF_Font* probe = TTF_OpenFontIndex(fontPath_.c_str(), 16, 0);
    if (!probe)
        return fail(std::string("is not a usable font: ") + TTF_GetError());
    TTF_CloseFont(probe);
    return true;
}

// Returns the face for a clamped size, opening it on first use. The map owns the face, and the
// result is null if the font cannot be opened.
GlyphAtlas::Face* GlyphAtlas::FaceFor(int pixelSize) {
    if (!Ready())
        return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto it = faces_.find(pixelSize);
    if (it != faces_.end())
        return it->second.get();
    if (faces_.size() >= kMaxFaces) {
        // Enough open sizes: use the nearest one rather than open another copy of the font.
        auto above = faces_.lower_bound(pixelSize);
        if (above == faces_.end())
            return std::prev(above)->second.get();
        if (above == faces_.begin())
            return above->second.get();
        auto below = std::prev(above);
        // The nearer size wins and a tie goes to the smaller: with 18 and 24 open, 20 gives 18 (2
        // against 4), and so does 21 (3 against 3).
        return (pixelSize - below->first <= above->first - pixelSize ? below : above)->second.get();
    }
    auto face = std::make_unique<Face>();
    face->font = TTF_OpenFontIndex(fontPath_.c_str(), pixelSize, 0);
    if (!face->font) {
        Debug::LogError("font '" + fontPath_ + "' did not open at size " + std::to_string(pixelSize) + ": " +
                        TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(face->font, TTF_HINTING_LIGHT);
    face->metrics.ascent = static_cast<float>(TTF_FontAscent(face->font));
    face->metrics.descent = static_cast<float>(TTF_FontDescent(face->font));
    face->metrics.lineSkip = static_cast<float>(TTF_FontLineSkip(face->font));
    return faces_.emplace(pixelSize, std::move(face)).first->second.get();
}

bool GlyphAtlas::Metrics(int pixelSize, FontMetrics& out) {
    Face* f = FaceFor(pixelSize);
    if (!f)
        return false;
    out = f->metrics;
    return true;
}

// Forgets every glyph and repaints the texture, so Glyph pointers and texture coordinates handed
// out earlier no longer hold.
void GlyphAtlas::Clear() {
    glyphs_.clear();
    // White RGB everywhere (coverage lives in alpha), one row copied down the whole image.
    auto& px = texture_->pixels();
    const size_t row = static_cast<size_t>(size_) * 4;
    for (size_t i = 0; i < row; i += 4) {
        px[i] = px[i + 1] = px[i + 2] = 255;
        px[i + 3] = 0;
    }
    for (size_t y = 1; y < static_cast<size_t>(size_); ++y)
        std::memcpy(px.data() + y * row, px.data(), row);
    // The opaque white block at the top left.
    for (int y = 0; y < kWhite; ++y)
        for (int x = 0; x < kWhite; ++x)
            texture_->SetPixel(x, size_ - 1 - y, {255, 255, 255, 255});
    // The centre of the block, 2 / 1024 for a 1024 atlas, so bilinear sampling there blends only
    // white texels.
    whiteU_ = static_cast<float>(kWhite) * 0.5f / static_cast<float>(size_);
    whiteV_ = 1.0f - whiteU_; // the block sits in the top rows
    shelfX_ = kWhite + kPadding;
    shelfY_ = 0;
    shelfHeight_ = kWhite;
    full_ = false;
    texture_->MarkChanged();
}

void GlyphAtlas::BeginFrame() {
    if (!full_)
        return;
    // Clearing waits for the start of a frame because quads already built in the current one still
    // point at the old pixels.
    ++resets_;
    Clear();
}

// Packs left to right in shelves, with y counted down from the top. In a 64 pixel atlas just
// cleared, 20x10 glyphs land at (5, 0) and (26, 0); a third would need 47 + 20 + 1 = 68, so it
// opens a shelf at (0, 11).
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + kPadding > size_ || h + kPadding > size_)
        return false;
    if (shelfX_ + w + kPadding > size_) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > size_)
        return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const Glyph* GlyphAtlas::Find(uint32_t cp, int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    // The size fills the upper 32 bits and the code point the lower: U+0041 at size 16 is
    // 0x1000000041.
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | cp;
    if (auto it = glyphs_.find(key); it != glyphs_.end())
        return &it->second;
    if (full_)
        return nullptr;
    Face* face = FaceFor(pixelSize);
    if (!face)
        return nullptr;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face->font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0)
        g.advance = static_cast<float>(advance);
    SDL_Surface* s = TTF_RenderGlyph32_Blended(face->font, cp, SDL_Color{255, 255, 255, 255});
    if (s && s->format->BytesPerPixel == 4) {
        if (SDL_MUSTLOCK(s))
            SDL_LockSurface(s);
        const Uint32 amask = s->format->Amask;
        const Uint8 ashift = s->format->Ashift;
        auto alpha = [&](int x, int y) {
            // Rows are stepped by pitch, which may be wider than the visible pixels.
            const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
            Uint32 p;
            std::memcpy(&p, row + static_cast<ptrdiff_t>(x) * 4, 4);
            return static_cast<uint8_t>((p & amask) >> ashift);
        };
        // The bounds start inverted, so a surface with no visible pixel leaves x1 below x0 and
        // takes no atlas space.
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (alpha(x, y)) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        if (x1 >= x0) {
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            int ax = 0, ay = 0;
            if (!Place(w, h, ax, ay)) {
                // Not cached, so the glyph is tried again once the atlas has been cleared.
                full_ = true;
                if (SDL_MUSTLOCK(s))
                    SDL_UnlockSurface(s);
                SDL_FreeSurface(s);
                return nullptr;
            }
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    texture_->SetPixel(ax + x, size_ - 1 - (ay + y), {255, 255, 255, alpha(x0 + x, y0 + y)});
            texture_->MarkChanged();
            // The cell's left edge is the pen, moved left by a negative bearing; its top is
            // the ascent above the baseline.
            const float left = static_cast<float>(std::min(minx, 0));
            const float top = face->metrics.ascent;
            g.ink = true;
            g.x0 = left + static_cast<float>(x0);
            g.x1 = left + static_cast<float>(x1 + 1);
            // With an ascent of 14 and ink in rows 3 to 13, the quad runs from y = 11 down to y =
            // 0, resting on the baseline.
            g.y1 = top - static_cast<float>(y0);
            g.y0 = top - static_cast<float>(y1 + 1);
            const float inv = 1.0f / static_cast<float>(size_);
            g.u0 = static_cast<float>(ax) * inv;
            g.u1 = static_cast<float>(ax + w) * inv;
            g.v1 = 1.0f - static_cast<float>(ay) * inv;
            g.v0 = 1.0f - static_cast<float>(ay + h) * inv;
        }
        if (SDL_MUSTLOCK(s))
            SDL_UnlockSurface(s);
    }
    if (s)
        SDL_FreeSurface(s);
    // Glyphs without ink are cached too, so spaces are not rendered again. The map keeps element
    // addresses when it grows, so the pointer holds until Clear.
    return &glyphs_.emplace(key, g).first->second;
}

} // namespace engine
