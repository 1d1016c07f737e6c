#pragma once

#include "engine/content/FieldsFwd.h"

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

// A whole texture (a file, a render target or a video frame) drawn into the rect.
class RawImage : public Graphic {
public:
    static void Describe(engine::Fields<RawImage>& f);

    // Texture id: a content texture or the name of a render/video texture.
    std::string texture;
    // A texture made by code (a downloaded picture, a video's frames); drawn instead of
    // `texture` while set (code only).
    std::shared_ptr<Texture> textureObject;
    // The part of the texture shown, in 0..1 texture coordinates (code only).
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine
