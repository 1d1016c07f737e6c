#pragma once

#include "engine/content/FieldsFwd.h"

#include <string>
#include <string_view>

#include "engine/content/EnumTable.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

} // namespace engine

// Content names of the anchors, shared by every text component.
template <> struct engine::EnumNames<engine::TextAnchor> {
    using A = engine::TextAnchor;
    static constexpr engine::EnumName<A> entries[] = {
        {"UpperLeft", A::UpperLeft},   {"UpperCenter", A::UpperCenter},   {"UpperRight", A::UpperRight},
        {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
        {"LowerLeft", A::LowerLeft},   {"LowerCenter", A::LowerCenter},   {"LowerRight", A::LowerRight}};
};

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A UI text. Glyphs and line breaking belong to the renderer; the UTF-8 string is what the
// game writes and what tests read.
class Text : public Graphic {
public:
    static void Describe(engine::Fields<Text>& f);

    std::string text;
    int fontSize = 40;
    // Font asset id; empty means the default font (which covers the game's Chinese glyphs).
    std::string font;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool richText = true;
    // Wrap breaks lines at the rect's width (between words, or anywhere in Chinese);
    // Truncate drops the lines that do not fit its height.
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    // Code points in `text`; malformed bytes count one each, as the renderer shows them.
    int characterCount() const { return CodePointCount(text); }
    static int CodePointCount(std::string_view utf8);
};

} // namespace engine
