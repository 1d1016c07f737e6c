#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

class GlyphAtlas;

// How to lay a text out. Sizes are in layout units (canvas pixels for the UI, world units
// for 3D text); `pixelSize` is the size glyphs are rasterised at.
struct TextStyle {
    float fontSize = 40.0f;
    int pixelSize = 40;
    // Where the block sits in the box; `lineAlignment` aligns each line inside the block.
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAnchor lineAlignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool wrap = false;     // break lines at the box's width
    bool truncate = false; // drop lines below the box's height
    bool richText = false; // <color=...>, <b>, <i>, <size=...> tags (only colour changes the look)
    Color32 color{255, 255, 255, 255};
    float alphaScale = 1.0f; // applied to tag colours too (the canvas groups' fade)
    // Screen pixels per layout unit: line origins snap to them so glyphs stay sharp (0: off).
    float snap = 0.0f;
};

// One glyph's quad in layout units (y up), with its atlas coordinates and colour.
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    Color32 color;
};

// Breaks UTF-8 text into lines and glyph quads with the glyph atlas.
class TextLayout {
public:
    // Appends the quads of `text` laid out in `box` to `out`; returns the lines shown.
    static int Build(GlyphAtlas& atlas, std::string_view text, const TextStyle& style, const Rect& box,
                     std::vector<GlyphQuad>& out);
    // Code points of UTF-8; each malformed byte becomes U+FFFD.
    static void Decode(std::string_view utf8, std::vector<uint32_t>& out);
};

} // namespace engine
