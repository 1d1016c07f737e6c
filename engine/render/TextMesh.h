#pragma once

#include <string>

#include "engine/content/FieldsFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// Text in the world (the floating head-shot label, coin amounts), drawn with the UI's glyph
// atlas in every camera that shows the object's layer. The text lies in the object's local XY
// plane, read from its -Z side (where a camera looking along +Z stands), or faces the camera
// when `faceCamera` is set. One em is fontSize x characterSize / 10 world units before the
// object's scale.
class TextMesh : public Behaviour {
public:
    static void Describe(Fields<TextMesh>& f);
    void OnEnable() override;
    void OnDisable() override;

    std::string text;
    int fontSize = 40; // also the pixel size glyphs are rasterised at
    float characterSize = 0.1f;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::MiddleCenter; // the point of the text at the object's position
    TextAlignment alignment = TextAlignment::Center;
    Color color = Color::white();
    bool richText = true;
    bool faceCamera = false;
};

} // namespace engine
