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
#include "game/combat/guns/BaseGun.h"
#include "game/combat/guns/GunHolder.h"
#include "game/data/DataGun.h"
#include "game/data/GunTypeName.h"

// The player's side of a level: touches on the aim area aim the main camera, raise the scope
// and fire; it holds the gun instance and counts the destroy-gun shots with their display.
class PlayerController : public engine::Behaviour, public GunHolder {
public:
    static void Describe(engine::Fields<PlayerController>& f);

    static constexpr float kResetFieldOfView = 60.0f;
    // Drag sensitivity, in degrees per pixel per second, that the smoothing rises to.
    static constexpr float kDragSensitivity = 0.007f;
    static constexpr float kScopeStep = 0.1f; // gun move, then field of view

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
    // IsInteractive and IsShooting come with GunHolder: the gun's reload writes them.
    bool IsShowEnemyPopup = false;
    bool CanShoot = false;
    bool IsPointUp = false;
    float velocity = 0; // sensitivity smoothing state
    float dragK_ = 0;   // this frame's sensitivity
    int dragFrame_ = -1;
    int m_DestroyBulletAmount = 0;
    engine::Ref<engine::Camera> m_camera;
    bool m_ispointDown = false;
    engine::Vector2 lastMousePosition;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The aim area's touches, primary pointer position in canvas pixels.
    void OnTouchDown(const engine::Vector2& position);
    void OnTouchDrag(const engine::Vector2& position);
    void OnTouchUp();

    // Turns the view to these angles within the aim limits, roll kept; the angles reached.
    engine::Vector3 AimTo(float pitch, float yaw);
    static float ClampAngle(float angle, float min, float max);

    void OnScoped();
    void OffScoped();
    void Shooting();

    void LoadGun();
    void DestroyGun();
    void ResetGun();
    void ChangeToDestroyGun(GunTypeName gunType, bool isLoadGun);

    void SetUpForCartridge(std::vector<engine::Ref<engine::GameObject>> cartridgeItemList,
                           engine::GameObject* cartridgeUI, engine::Image* buttonImg,
                           engine::Text* bulletAmountTxt);
    void CheckCartridge(int destroyBulletAmount);
    void SetActiveCartridgeItem(int offset, bool isShow);
    void UpdateBulletAmountUI(int bulletAmount);
    void ShowSelectedCartridge(GunTypeName thisGunTypeName);

    // Puts the view back when play stops.
    void Reset();

    // Whether the aim area takes touches (the game states switch it).
    void SetTapAreaReceivesTouches(bool on);
    bool TapAreaReceivesTouches() const;

    // The main camera, looked up once it exists.
    engine::Camera* Camera();

private:
    void SetFieldOfView(float fov, float duration);
    void ShowOverlay(bool show);
    void ShowGunAtRest();
    void ReadGamepad();

    bool padTriggerHeld_ = false;
};
