/*
 * Binds a text component's content fields and counts the characters of UTF-8 strings without
 * decoding them.
 */
#include "engine/ui/Text.h"

#include "engine/content/Fields.h"

namespace engine {

void Text::Describe(Fields<Text>& f) {
    Graphic::Describe(f);
    f.Field("text", &Text::text);
    f.Field("fontSize", &Text::fontSize);
    f.Field("font", &Text::font);
    f.Field("alignment", &Text::alignment);
    f.Field("lineSpacing", &Text::lineSpacing);
    f.Field("richText", &Text::richText);
    // The numbers are written by hand and must match the order of the enumerators.
    f.Enum("horizontalOverflow", &Text::horizontalOverflow, {{"Wrap", 0}, {"Overflow", 1}});
    f.Enum("verticalOverflow", &Text::verticalOverflow, {{"Truncate", 0}, {"Overflow", 1}});
}

// The lead byte gives the expected length, and a broken sequence advances one byte only. E4 BD A0
// counts as one; a cut-off E4 BD counts as two.
int Text::CodePointCount(std::string_view utf8) {
    int count = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 1;
        if (lead >= 0xF0 && lead < 0xF8)
            length = 4;
        else if (lead >= 0xE0)
            length = lead < 0xF0 ? 3 : 1;
        else if (lead >= 0xC2)
            length = 2;
        // Tested before the loop, so a sequence cut off by the end of the string is never read
        // past it.
        bool valid = i + length <= utf8.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        i += valid ? length : 1;
        ++count;
    }
    return count;
}

} // namespace engine
