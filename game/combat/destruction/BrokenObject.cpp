/*
 * Swaps an object for its pooled broken template. Position and rotation are read before the object
 * is handed to Destroy, so the template appears in the same pose.
 */
#include "game/combat/destruction/BrokenObject.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/flow/pool/SimplePool.h"

void BrokenObject::Describe(engine::Fields<BrokenObject>& f) {
    f.Field("brokenTemplate", &BrokenObject::brokenTemplate);
}

void BrokenObject::Breaking() {
    if (isBroken_)
        return;
    isBroken_ = true;
    SimplePool::Spawn(PoolTemplate(brokenTemplate), transform().position(), transform().rotation());
    engine::Object::Destroy(&gameObject());
}
