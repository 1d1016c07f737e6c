/*
 * Turns UTF-8 text into positioned, coloured glyph quads. Build runs the stages in order: Decode
 * yields code points, ToItems removes rich-text tags and gives each remaining character a colour,
 * a greedy pass cuts those items into lines, and a last loop places the quads. Measuring and
 * placing ask the atlas for the same pixel size and apply the same scale, so line widths agree
 * with what is drawn.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/GlyphAtlas.h"

namespace engine {

namespace {

struct Item {
    uint32_t cp;
    Color32 color;
};

// A half-open range of items. `width` leaves out trailing spaces, although the range still holds
// them.
struct Line {
    size_t begin, end; // items
    float width;
};

bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

// Chinese, Japanese and Korean text may break between any two characters.
bool BreaksAnywhere(uint32_t cp) {
    // Takes in everything from U+2E80 up, so emoji break freely too. U+FFFD is left out and wraps
    // like a letter.
    return cp >= 0x2E80 && cp != 0xFFFD;
}

// 0 for left/upper, 0.5 for centre/middle, 1 for right/lower.
float Horizontal(TextAnchor a) {
    // Relies on TextAnchor counting row by row, three to a row: value 5 gives 5 % 3 = 2, hence 1
    // here, and 5 / 3 = 1, hence 0.5 in Vertical.
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
float Vertical(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

int HexDigit(uint32_t c) {
    if (c >= '0' && c <= '9')
        return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c - 'A' + 10);
    return -1;
}

// Accepts #rrggbb, #rrggbbaa or a lower-case name from the table, and writes `out` only on
// success. "#ff8000" gives 255, 128, 0 with alpha left at 255; "#f80" has the wrong length,
// matches no name and fails.
bool ParseTagColor(const std::u32string& value, Color32& out) {
    static const struct {
        const char* name;
        Color32 c;
    } named[] = {
        {"black", {0, 0, 0, 255}},      {"white", {255, 255, 255, 255}}, {"red", {255, 0, 0, 255}},
        {"green", {0, 128, 0, 255}},    {"lime", {0, 255, 0, 255}},      {"blue", {0, 0, 255, 255}},
        {"yellow", {255, 255, 0, 255}}, {"cyan", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
        {"orange", {255, 165, 0, 255}}, {"grey", {128, 128, 128, 255}},  {"gray", {128, 128, 128, 255}}};
    if (!value.empty() && value[0] == '#' && (value.size() == 7 || value.size() == 9)) {
        uint8_t ch[4] = {0, 0, 0, 255};
        for (size_t i = 1, k = 0; i < value.size(); i += 2, ++k) {
            const int hi = HexDigit(value[i]), lo = HexDigit(value[i + 1]);
            if (hi < 0 || lo < 0)
                return false;
            ch[k] = static_cast<uint8_t>(hi * 16 + lo);
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    for (const auto& n : named) {
        const std::string_view name = n.name;
        if (value.size() == name.size() &&
            std::equal(value.begin(), value.end(), name.begin(), [](char32_t a, char b) {
                return a == static_cast<char32_t>(static_cast<unsigned char>(b));
            })) {
            out = n.c;
            return true;
        }
    }
    return false;
}

// Turns code points into items, reading rich-text tags when asked. A tag that is not one of
// the known ones stays in the text as written.
void ToItems(const std::vector<uint32_t>& cps, const TextStyle& style, std::vector<Item>& items) {
    // A stack of open colours. The style's own colour at the bottom is never popped, so back() is
    // valid even after a stray closing tag.
    std::vector<Color32> colors{style.color};
    for (size_t i = 0; i < cps.size(); ++i) {
        if (style.richText && cps[i] == '<') {
            // The nearest '>' ends the tag. In "a < b <color=red>" the first '<' reads as an
            // unknown tag, so only that '<' is emitted and scanning goes on to find the real tag.
            const auto close = std::find(cps.begin() + static_cast<std::ptrdiff_t>(i) + 1, cps.end(), '>');
            if (close != cps.end()) {
                const std::u32string tag(cps.begin() + static_cast<std::ptrdiff_t>(i) + 1, close);
                bool known = true;
                if (tag == U"b" || tag == U"/b" || tag == U"i" || tag == U"/i" || tag == U"/size" ||
                    tag.rfind(U"size=", 0) == 0) {
                } else if (tag == U"/color") {
                    if (colors.size() > 1)
                        colors.pop_back();
                } else if (tag.rfind(U"color=", 0) == 0) {
                    std::u32string value = tag.substr(6);
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                        value = value.substr(1, value.size() - 2);
                    Color32 c;
                    known = ParseTagColor(value, c);
                    if (known) {
                        // Only tag colours are scaled here; style.color must arrive with its fade
                        // already applied. Alpha 255 at a scale of 0.5 becomes 128.
                        c.a = static_cast<uint8_t>(std::lround(static_cast<float>(c.a) * style.alphaScale));
                        colors.push_back(c);
                    }
                } else {
                    known = false;
                }
                if (known) {
                    // Lands on the '>', which the loop's own increment then steps over.
                    i = static_cast<size_t>(close - cps.begin());
                    continue;
                }
            }
        }
        // Dropped so that CRLF text breaks on its '\n' alone.
        if (cps[i] == '\r')
            continue;
        items.push_back({cps[i], colors.back()});
    }
}

} // namespace

void TextLayout::Decode(std::string_view s, std::vector<uint32_t>& out) {
    size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        size_t length = 1;
        if (lead >= 0xF0 && lead < 0xF8)
            length = 4;
        else if (lead >= 0xE0)
            length = lead < 0xF0 ? 3 : 1;
        else if (lead >= 0xC2)
            length = 2;
        // Stray continuation bytes and impossible leads keep length 1 and fail here. The length
        // test comes first, so a sequence cut off by the end of the string is not read past it.
        bool valid = i + length <= s.size() && (lead < 0x80 || length > 1);
        for (size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        // Skips one byte only, so valid text after a broken sequence survives: E2 82 41 gives two
        // U+FFFD and then 'A'.
        if (!valid) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The lead byte gives the top bits and each following byte six more: E2 82 AC builds 0x2,
        // 0x82, then 0x20AC.
        uint32_t cp = length == 1   ? lead
                      : length == 2 ? lead & 0x1Fu
                      : length == 3 ? lead & 0x0Fu
                                    : lead & 0x07u;
        for (size_t k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
        // Indexed by sequence length. E0 80 AF decodes to 0x2F, below the 0x800 that three bytes
        // must reach, so all three are consumed for one U+FFFD.
        static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = 0xFFFD; // overlong or not a character: shown as one replacement
        out.push_back(cp);
        i += length;
    }
}

int TextLayout::Build(GlyphAtlas& atlas, std::string_view text, const TextStyle& style, const Rect& box,
                      std::vector<GlyphQuad>& out) {
    // Written as a negated comparison so that a NaN size is refused as well.
    if (text.empty() || !(style.fontSize > 0.0f) || !std::isfinite(style.fontSize))
        return 0;
    FontMetrics m;
    const int pixelSize = std::clamp(style.pixelSize, GlyphAtlas::kMinPixelSize, GlyphAtlas::kMaxPixelSize);
    if (!atlas.Metrics(pixelSize, m))
        return 0;
    // Layout units per atlas pixel, taken from the clamped size so that the text keeps its
    // fontSize even when the glyphs are rasterised smaller or larger.
    const float scale = style.fontSize / static_cast<float>(pixelSize);
    std::vector<uint32_t> cps;
    cps.reserve(text.size());
    Decode(text, cps);
    std::vector<Item> items;
    items.reserve(cps.size());
    ToItems(cps, style, items);

    auto advance = [&](uint32_t cp) {
        const Glyph* g = atlas.Find(cp, pixelSize);
        return g ? g->advance * scale : 0.0f;
    };
    std::vector<Line> lines;
    const float maxWidth = style.wrap ? std::max(box.width, 0.0f) : INFINITY;
    // Stores the width up to the last non-space, so trailing spaces do not shift centred or
    // right-aligned lines.
    auto emit = [&](size_t begin, size_t end) {
        float w = 0.0f, trimmed = 0.0f;
        for (size_t k = begin; k < end; ++k) {
            w += advance(items[k].cp);
            if (!IsSpace(items[k].cp))
                trimmed = w;
        }
        lines.push_back({begin, end, trimmed});
    };
    size_t lineStart = 0;
    size_t lastBreak = 0; // where the current line may end; 0 or <= lineStart: nowhere yet
    float x = 0.0f;
    for (size_t i = 0; i < items.size(); ++i) {
        const uint32_t cp = items[i].cp;
        if (cp == '\n') {
            emit(lineStart, i);
            lineStart = i + 1;
            lastBreak = 0;
            x = 0.0f;
            continue;
        }
        const float adv = advance(cp);
        // Spaces never start a new line; they hang past the edge. The test on `i` keeps at least
        // one item per line, so a box narrower than a glyph still makes progress.
        if (x + adv > maxWidth + 0.01f && i > lineStart && !IsSpace(cp)) {
            // Without an earlier break the word itself is split. With advances of 10 and a width
            // of 50, "aaa bbb" overflows at the second b: the cut goes back to index 4, the first
            // line measures 30, and `x` restarts at 10 for the b carried over.
            size_t cut = BreaksAnywhere(cp) || lastBreak <= lineStart ? i : lastBreak;
            emit(lineStart, cut);
            lineStart = cut;
            while (lineStart < i && IsSpace(items[lineStart].cp))
                ++lineStart;
            lastBreak = 0;
            x = 0.0f;
            for (size_t k = lineStart; k < i; ++k)
                x += advance(items[k].cp);
        }
        x += adv;
        if (IsSpace(cp) || BreaksAnywhere(cp))
            lastBreak = i + 1;
    }
    // Runs even when nothing is pending, so text ending in '\n' gets an empty last line that
    // counts towards the height.
    emit(lineStart, items.size());

    const float ascent = m.ascent * scale;
    const float height = (m.ascent - m.descent) * scale;
    const float lineHeight = m.lineSkip * scale * style.lineSpacing;
    size_t shown = lines.size();
    if (style.truncate) {
        // The first line needs its full height and each further one a line step: a box of 100 with
        // height 40 and step 30 leaves 60, so 60 / 30 + 1 = 3 lines. The small tolerances absorb
        // rounding in boxes that fit exactly.
        const float room = box.height - height;
        shown = room < -0.01f ? 0
                : lineHeight > 0.0f
                    ? std::min(shown, static_cast<size_t>(std::floor(room / lineHeight + 0.01f)) + 1)
                    : shown;
    }
    if (shown == 0)
        return 0;
    float blockWidth = 0.0f;
    for (size_t l = 0; l < shown; ++l)
        blockWidth = std::max(blockWidth, lines[l].width);
    const float blockHeight = static_cast<float>(shown - 1) * lineHeight + height;
    // The anchor places the block by sharing out the spare space, which may be negative. In a
    // zero-sized box a centred block 80 wide starts at -40, which puts the anchor point on the
    // box's origin.
    const float blockLeft = box.x + (box.width - blockWidth) * Horizontal(style.anchor);
    const float blockTop = box.y + box.height - (box.height - blockHeight) * Vertical(style.anchor);
    // Rounds to whole screen pixels: at 2 pixels per unit, 10.3 becomes 21 / 2 = 10.5.
    auto snap = [&](float v) { return style.snap > 0.0f ? std::round(v * style.snap) / style.snap : v; };
    for (size_t l = 0; l < shown; ++l) {
        const Line& line = lines[l];
        float pen = snap(blockLeft + (blockWidth - line.width) * Horizontal(style.lineAlignment));
        const float baseline = snap(blockTop - ascent - static_cast<float>(l) * lineHeight);
        for (size_t k = line.begin; k < line.end; ++k) {
            const Glyph* g = atlas.Find(items[k].cp, pixelSize);
            if (!g)
                continue;
            // Glyphs without ink and fully transparent ones add no quad, but the pen still
            // advances past them.
            if (g->ink && items[k].color.a > 0)
                out.push_back({pen + g->x0 * scale, baseline + g->y0 * scale, pen + g->x1 * scale,
                               baseline + g->y1 * scale, g->u0, g->v0, g->u1, g->v1, items[k].color});
            pen += g->advance * scale;
        }
    }
    return static_cast<int>(shown);
}

} // namespace engine
