/*
 * Breaks the linked armour plate, or does nothing when none is linked.
 */
#include "game/enemies/monsters/BodyPart.h"

#include "engine/core/Debug.h"

void BodyPart::ActiveBreakingArmor() {
    BrokenObject* plate = brokenObject.get();
    if (!plate)
        return;
    engine::Debug::Log("DestroyBreakingArmor");
    plate->Breaking();
}
