#include "game/combat/destruction/Apartment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/audio/SoundManager.h"
#include "game/combat/destruction/Brick.h"

void Apartment::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().layer() != Brick::kBodyPartLayer)
        return;
    // The next level loads while the last one unloads: its monsters are not this level's.
    if (other.gameObject().scene() != gameObject().scene())
        return;
    gameObject().SetActive(false);
    if (engine::Transform* building = transform().parent(); building && building->childCount() > 1)
        building->GetChild(1)->gameObject().SetActive(true);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayBrokenBuildingSound();
}
