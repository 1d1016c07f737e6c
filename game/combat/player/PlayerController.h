#pragma once

#include "engine/content/FieldsFwd.h"

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataGun.h"

class BaseGun;

// Touch input and the gun in the player's hands. Aiming and firing join with the combat code;
// the flow reads whether a shot is under way and whether the finger is up.
class PlayerController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PlayerController>& f);

    // Authored on the scene object.
    engine::Ref<engine::Image> scopeOverlay;
    float _FOVcache = 60;  // unscoped field of view
    float _FOVscoped = 60; // scoped field of view
    // Aim limits in signed degrees: yaw between left and right, pitch between up and down.
    float leftCamBound = 0;
    float upCamBound = 0;
    float rightCamBound = 0;
    float downCamBound = 0;
    float smoothTime = 0; // seconds
    engine::AssetRef<DataGun> dataGun;
    engine::Vector3 gunMovingPos; // where the gun moves while the scope comes up
    engine::Ref<engine::Image> TapArea;

    // The selected destroy-gun button's cartridge display, handed over by that button.
    std::vector<engine::Ref<engine::GameObject>> destroyCartridgeItemsUI;
    engine::Ref<engine::GameObject> destroyCartridgeUI;
    engine::Ref<engine::Text> amountTxt;
    engine::Ref<engine::Image> destroyButtonImg;

    engine::Ref<BaseGun> SniperGun; // the gun instance in the player's hands
    bool IsInteractive = false;
    bool IsShowEnemyPopup = false;
    bool CanShoot = false;
    bool IsShooting = false;
    bool IsPointUp = true;
    float velocity = 0; // sensitivity smoothing state
    int m_DestroyBulletAmount = 0;
    engine::Ref<engine::Camera> m_camera;
    bool m_ispointDown = false;
    engine::Vector2 lastMousePosition;

    void LoadGun() { ++loadGunCalls; }
    // The sniper gun comes with the guns; until then there is none to prepare.
    bool HasSniperGun() const { return false; }
    void PreparingSniper() {}
    void Reset() {}
    void SetTapAreaInteractive(bool on) { tapAreaInteractive = on; }
    bool tapAreaInteractive = false;

    int loadGunCalls = 0;
};
