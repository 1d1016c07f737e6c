#pragma once

#include "engine/content/FieldsFwd.h"

#include <string>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A whole texture (a file, a render target or a video frame) drawn into the rect.
class RawImage : public Graphic {
public:
    static void Describe(engine::Fields<RawImage>& f);

    // Texture id: a content texture or the name of a render/video texture.
    std::string texture;
    // The part of the texture shown, in 0..1 texture coordinates (code only).
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine
