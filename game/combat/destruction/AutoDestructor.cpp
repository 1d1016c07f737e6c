/*
 * Removes an object once its countdown in game time runs out, starting afresh from timeDestroy at
 * each enabling so that a reused object gets its full time.
 */
#include "game/combat/destruction/AutoDestructor.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/flow/pool/SimplePool.h"

void AutoDestructor::Describe(engine::Fields<AutoDestructor>& f) {
    f.Field("timeDestroy", &AutoDestructor::timeDestroy);
    f.Field("isPutToPool", &AutoDestructor::isPutToPool);
    f.Field("typeDestroy", &AutoDestructor::typeDestroy);
}

void AutoDestructor::OnEnable() {
    isPending_ = true;
    remaining_ = timeDestroy;
}

void AutoDestructor::OnDisable() {
    isPending_ = false;
}

void AutoDestructor::Update() {
    if (!isPending_)
        return;
    remaining_ -= engine::Time::deltaTime();
    if (remaining_ > 0)
        return;
    // Cleared before the removal, so one countdown leads to a single AutoDestroy call.
    isPending_ = false;
    AutoDestroy();
}

void AutoDestructor::AutoDestroy() {
    // isPutToPool outranks typeDestroy: with the defaults, true and Disable, the object is
    // despawned.
    if (isPutToPool || typeDestroy == TypeDestroy::PutToPool)
        SimplePool::Despawn(&gameObject());
    else if (typeDestroy == TypeDestroy::Disable)
        gameObject().SetActive(false);
    else
        engine::Object::Destroy(&gameObject());
}
