/*
 * Lists the fields content can set on a text in the world, and keeps each enabled one in the
 * current registry's list, from which a renderer can take them.
 */
#include "engine/render/TextMesh.h"

#include "engine/content/Fields.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void TextMesh::Describe(Fields<TextMesh>& f) {
    f.Field("text", &TextMesh::text);
    f.Field("fontSize", &TextMesh::fontSize);
    f.Field("characterSize", &TextMesh::characterSize);
    f.Field("lineSpacing", &TextMesh::lineSpacing);
    f.Field("anchor", &TextMesh::anchor);
    // Content names map to the numeric values of TextAlignment, so reordering that enum must
    // change these pairs too.
    f.Enum("alignment", &TextMesh::alignment, {{"Left", 0}, {"Center", 1}, {"Right", 2}});
    f.Field("color", &TextMesh::color);
    f.Field("richText", &TextMesh::richText);
    f.Field("faceCamera", &TextMesh::faceCamera);
}

void TextMesh::OnEnable() {
    RenderRegistry::Current().texts.Add(this);
}

void TextMesh::OnDisable() {
    RenderRegistry::Current().texts.Remove(this);
}

} // namespace engine
