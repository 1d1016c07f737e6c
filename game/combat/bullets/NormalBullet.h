#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/bullets/BaseBullet.h"

// The rifle's visible bullet; in the last shot it carries the kill and the bullet camera.
class NormalBullet : public BaseBullet {
public:
    static void Describe(engine::Fields<NormalBullet>& f);

    // The bullet skins, one per shop item.
    std::vector<engine::Ref<engine::GameObject>> bulletList;
    engine::Ref<engine::GameObject> BulletCam;
    engine::Ref<engine::MeshRenderer> CurrentBullet;

    bool _isLast = false;

    // The bullet's own steps when it becomes the last shot's carrier.
    void BeginLastShot() {}
};
