#pragma once

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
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

    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Shows the equipped skin.
    void Init();
    // With one monster counted, hands the view over and kills each monster left at no health.
    void CheckSlowDieLastShot();
    // The bullet's own steps when it becomes the last shot's carrier: the last-shot layer (the
    // bullet camera's), its model and camera rig shown, its volume a trigger.
    void BeginLastShot();

private:
    void EndLastShotFlight();

    // What the last shot changed, put back when the bullet returns to the pool so the next
    // shot from this copy is an ordinary one again.
    std::vector<std::pair<engine::Ref<engine::GameObject>, int>> layersBeforeLastShot_;
    std::vector<engine::Ref<engine::Collider>> madeTrigger_;
    bool rigShown_ = false;
};
