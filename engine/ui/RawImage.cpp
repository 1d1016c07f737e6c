/*
 * Binds the texture id to content, after the fields Graphic describes.
 */
#include "engine/ui/RawImage.h"

#include "engine/content/Fields.h"

namespace engine {

void RawImage::Describe(Fields<RawImage>& f) {
    Graphic::Describe(f);
    f.Field("texture", &RawImage::texture);
}

} // namespace engine
