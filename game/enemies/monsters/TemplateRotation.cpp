/*
 * Reads the rotation from a prefab's root JSON, falling back to identity if the prefab, the key or
 * a readable value is missing.
 */
#include "game/enemies/monsters/TemplateRotation.h"

#include "engine/content/FieldCodec.h"
#include "engine/content/FieldContext.h"
#include "engine/content/Prefab.h"

engine::Quaternion TemplateRotation(const engine::Prefab* prefab) {
    engine::Quaternion rotation = engine::Quaternion::identity();
    if (!prefab || !prefab->root().is_object())
        return rotation;
    const auto it = prefab->root().find("rotation");
    if (it == prefab->root().end())
        return rotation;
    engine::ReadContext ctx;
    // A separate target, so anything a failed read leaves in it is dropped.
    engine::Quaternion read = rotation;
    return engine::FieldCodec<engine::Quaternion>::Read(*it, read, ctx) ? read : rotation;
}
