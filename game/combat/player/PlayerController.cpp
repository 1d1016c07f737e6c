#include "game/combat/player/PlayerController.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Application.h"
#include "engine/platform/GamepadInput.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/FocusNavigation.h"
#include "game/data/PlayerDataManager.h"
#include "game/world/GameWorld.h"

namespace {

// A full stick turns the view this fast, in degrees per second of game time.
constexpr float kStickTurnRate = 60.0f;

PlayerDataManager* Data() {
    GameWorld* world = GameWorld::Current();
    return world ? world->PlayerData() : nullptr;
}

// Dragging and stick aiming only turn the view in a started level that no advert covers.
bool CanTurn() {
    GameWorld* world = GameWorld::Current();
    return world && world->IsStartGame() && !world->IsShowInterIngame();
}

} // namespace

void PlayerController::Describe(engine::Fields<PlayerController>& f) {
    f.Field("scopeOverlay", &PlayerController::scopeOverlay);
    f.Field("_FOVcache", &PlayerController::_FOVcache);
    f.Field("_FOVscoped", &PlayerController::_FOVscoped);
    f.Field("leftCamBound", &PlayerController::leftCamBound);
    f.Field("upCamBound", &PlayerController::upCamBound);
    f.Field("rightCamBound", &PlayerController::rightCamBound);
    f.Field("downCamBound", &PlayerController::downCamBound);
    f.Field("smoothTime", &PlayerController::smoothTime);
    f.Field("dataGun", &PlayerController::dataGun);
    f.Field("gunMovingPos", &PlayerController::gunMovingPos);
    f.Field("TapArea", &PlayerController::TapArea);
}

void PlayerController::Awake() {
    Camera();
    IsInteractive = false;
}

void PlayerController::Start() {
    Camera();
    // The stick aims while the aim area takes touches; UI focus gets it otherwise.
    if (engine::FocusNavigation* focus = engine::FocusNavigation::Current())
        focus->stickAimArea = TapArea.get();
}

engine::Camera* PlayerController::Camera() {
    if (!m_camera)
        if (GameWorld* world = GameWorld::Current())
            m_camera = world->MainCamera();
    return m_camera.get();
}

void PlayerController::OnTouchDown(const engine::Vector2& position) {
    m_ispointDown = true;
    lastMousePosition = position;
}

void PlayerController::OnTouchUp() {
    IsPointUp = true;
}

void PlayerController::Update() {
    ReadGamepad();
    if (IsPointUp) {
        OffScoped();
        if (CanShoot)
            Shooting();
        CanShoot = false;
        IsPointUp = false;
        m_ispointDown = false;
    } else if (m_ispointDown && IsInteractive && !IsShowEnemyPopup) {
        OnScoped();
        m_ispointDown = false;
        IsPointUp = false;
    }
}

void PlayerController::OnTouchDrag(const engine::Vector2& p) {
    if (!CanTurn())
        return;
    const float dt = engine::Time::deltaTime();
    // A paused frame (time scale 0) has no speed to measure: the view stays, the smoothing keeps
    // its state, and the finger's place is taken so the drag resumes from it without a jump.
    if (!(dt > 0.0f)) {
        lastMousePosition = p;
        return;
    }
    // The sensitivity rises once a frame, however many drag steps the frame brings.
    if (engine::Time::frameCount() != dragFrame_) {
        dragFrame_ = engine::Time::frameCount();
        dragK_ = engine::Mathf::SmoothDamp(0.0f, kDragSensitivity, velocity, smoothTime,
                                           engine::Mathf::Infinity, dt);
    }
    // k is one spring step from 0, so it grows with the frame time: the finger's speed times k
    // turns the view by the distance dragged, alike at any frame rate.
    // The player's aim sensitivity scales the whole turn (1 as tuned).
    const float k = dragK_ * engine::Application::Settings().aimSensitivity;
    const float dx = (p.x - lastMousePosition.x) / dt * k;
    const float dy = (p.y - lastMousePosition.y) / dt * k;
    lastMousePosition = p;
    engine::Camera* cam = Camera();
    if (!cam)
        return;
    const engine::Vector3 e = cam->transform().eulerAngles();
    AimTo(e.x - dy, e.y + dx);
}

engine::Vector3 PlayerController::AimTo(float pitch, float yaw) {
    engine::Camera* cam = Camera();
    if (!cam)
        return engine::Vector3(0, 0, 0);
    if (!std::isfinite(pitch) || !std::isfinite(yaw))
        return cam->transform().eulerAngles(); // a broken request leaves the view as it is
    const float roll = cam->transform().eulerAngles().z;
    const engine::Vector3 reached(ClampAngle(pitch, upCamBound, downCamBound),
                                  ClampAngle(yaw, leftCamBound, rightCamBound), roll);
    cam->transform().SetRotation(engine::Quaternion::Euler(reached));
    return reached;
}

float PlayerController::ClampAngle(float angle, float min, float max) {
    // Moves the angle into the 360-degree window centred on the middle of the limits, so signed
    // limits (-20..30) work with the 0..360 angles the engine reports.
    const int turns = engine::Mathf::FloorToInt((angle - ((min + max) * 0.5f - 180.0f)) / 360.0f);
    const float a = static_cast<float>(turns * 360);
    return engine::Mathf::Clamp(angle, a + min, a + max);
}

void PlayerController::SetFieldOfView(float fov, float duration) {
    engine::Camera* cam = Camera();
    if (!cam)
        return;
    engine::Ref<engine::Camera> camRef(cam);
    engine::TweenManager::Current()
        .To<float>([camRef] { return camRef ? camRef->fieldOfView : 0.0f; },
                   [camRef](float v) {
                       if (camRef)
                           camRef->fieldOfView = v;
                   },
                   fov, duration)
        .SetTarget(cam, [camRef] { return static_cast<bool>(camRef); });
}

void PlayerController::ShowOverlay(bool show) {
    if (scopeOverlay)
        scopeOverlay->gameObject().SetActive(show);
}

void PlayerController::ShowGunAtRest() {
    if (BaseGun* gun = SniperGun.get()) {
        gun->gameObject().SetActive(true);
        gun->transform().SetLocalPosition(BaseGun::kRestPosition);
    }
    PlayerDataManager* data = Data();
    if (data && data->GetHasDestroyButtonShow())
        if (GameWorld* world = GameWorld::Current())
            world->ShowDestroyButton(true);
}

void PlayerController::OnScoped() {
    engine::Ref<PlayerController> self(this);
    auto raised = [self] {
        if (!self)
            return;
        BaseGun* gun = self->SniperGun.get();
        if (gun)
            gun->gameObject().SetActive(false);
        self->SetFieldOfView(self->_FOVscoped, kScopeStep);
        self->ShowOverlay(true);
        if (gun)
            engine::TransformTweens::KillTweens(gun->transform());
    };
    BaseGun* gun = SniperGun.get();
    if (!gun) {
        raised(); // nothing to lower out of the way
        return;
    }
    engine::TransformTweens::LocalMove(gun->transform(), gunMovingPos, kScopeStep)
        .SetEase(engine::Ease::OutQuart)
        .OnComplete(raised);
}

void PlayerController::OffScoped() {
    GameWorld* world = GameWorld::Current();
    if (CanShoot) {
        IsInteractive = false;
        SetFieldOfView(_FOVcache, kScopeStep);
        ShowOverlay(false);
        ShowGunAtRest();
        if (world)
            world->ShowInfoUI(true);
        return;
    }
    // Released before the scope was up: the raise (or a reload still running) is cut short.
    if (BaseGun* gun = SniperGun.get()) {
        engine::TransformTweens::KillTweens(gun->transform());
        gun->transform().SetLocalRotation(engine::Quaternion::identity());
    }
    ShowGunAtRest();
    if (engine::Camera* cam = Camera())
        engine::TweenManager::Current().Kill(cam);
    SetFieldOfView(_FOVcache, kScopeStep);
    ShowOverlay(false);
    if (world)
        world->ShowInfoUI(true);
    IsInteractive = true;
    CanShoot = false;
}

void PlayerController::Shooting() {
    IsShooting = true;
    PlayerDataManager* data = Data();
    const int count = data ? data->GetDestroyBulletAmount() : 0;
    // Every shot lowers a destroy count above 0, whatever the gun.
    if (count != 0) {
        const int left = count - 1;
        data->SetDestroyBulletAmount(left);
        m_DestroyBulletAmount = left;
        CheckCartridge(left);
        UpdateBulletAmountUI(left);
        if (left == 0) {
            if (destroyCartridgeUI)
                destroyCartridgeUI->SetActive(false);
            if (destroyButtonImg)
                destroyButtonImg->gameObject().SetActive(true);
            if (GameWorld* world = GameWorld::Current()) {
                world->ResetAllDestroyButton();
                world->PlayAnimAllDestroyButton();
            }
            ResetGun(); // fires the last destroy shot and takes the rifle back
            if (BaseGun* gun = SniperGun.get())
                gun->Preparing();
            return;
        }
    }
    if (BaseGun* gun = SniperGun.get()) {
        gun->ExploreFx();
        gun->Fire();
        if (SniperGun)
            SniperGun->Preparing();
    }
}

void PlayerController::LoadGun() {
    DestroyGun();
    PlayerDataManager* data = Data();
    const GunTypeName type = data ? data->GetCurrentGun() : GunTypeName::Normal;
    const DataGun* guns = dataGun.get();
    if (!guns)
        return; // a scene without guns (the content rules require them in the game scene)
    const std::string id = guns->TemplateId(type);
    const engine::Prefab* prefab = id.empty() ? nullptr : engine::Resources::LoadPrefab(id);
    engine::Camera* cam = Camera();
    if (!prefab || !cam) {
        engine::Debug::LogError(std::string("PlayerController: no gun to load") +
                                (prefab ? " (no main camera)" : " (no template for the stored gun type)"));
        return;
    }
    engine::GameObject* copy = engine::Instantiate(*prefab, &cam->transform());
    BaseGun* gun = copy ? copy->GetComponent<BaseGun>() : nullptr;
    if (!gun) {
        engine::Debug::LogError("PlayerController: the gun template '" + id + "' has no gun");
        if (copy)
            engine::Object::DestroyImmediate(copy);
        return;
    }
    gun->SetHolder(this, this);
    gun->main = cam;
    SniperGun = gun;
}

void PlayerController::DestroyGun() {
    if (BaseGun* gun = SniperGun.get())
        engine::Object::DestroyImmediate(&gun->gameObject());
    SniperGun = nullptr;
}

void PlayerController::ResetGun() {
    if (BaseGun* gun = SniperGun.get())
        gun->Fire();
    if (PlayerDataManager* data = Data())
        data->SetCurrentGun(GunTypeName::Normal);
    LoadGun();
}

void PlayerController::ChangeToDestroyGun(GunTypeName gunType, bool isLoadGun) {
    GameWorld* world = GameWorld::Current();
    if (world)
        world->SetSlowMotion(false); // a destroy shot never starts the last-shot slow motion
    PlayerDataManager* data = Data();
    if (data)
        data->SetCurrentGun(gunType);
    if (isLoadGun)
        LoadGun();
    if (data) {
        data->SetDestroyBulletAmount(data->GetDestroyBulletAmount() + 3);
        m_DestroyBulletAmount = data->GetDestroyBulletAmount();
    }
}

void PlayerController::SetUpForCartridge(std::vector<engine::Ref<engine::GameObject>> cartridgeItemList,
                                         engine::GameObject* cartridgeUI, engine::Image* buttonImg,
                                         engine::Text* bulletAmountTxt) {
    destroyCartridgeItemsUI = std::move(cartridgeItemList);
    destroyCartridgeUI = cartridgeUI;
    destroyButtonImg = buttonImg;
    amountTxt = bulletAmountTxt;
}

void PlayerController::CheckCartridge(int destroyBulletAmount) {
    if (destroyBulletAmount > 2)
        SetActiveCartridgeItem(0, true);
    else
        SetActiveCartridgeItem(destroyBulletAmount, false);
}

void PlayerController::SetActiveCartridgeItem(int offset, bool isShow) {
    const int slots = static_cast<int>(destroyCartridgeItemsUI.size());
    for (int i = 0; i < slots - offset; ++i) {
        engine::GameObject* slot = destroyCartridgeItemsUI[static_cast<std::size_t>(i)].get();
        if (!slot)
            continue;
        engine::Transform& t = slot->transform();
        if (t.childCount() > 0)
            t.GetChild(0)->gameObject().SetActive(isShow);
        if (t.childCount() > 1)
            t.GetChild(1)->gameObject().SetActive(!isShow);
    }
}

void PlayerController::UpdateBulletAmountUI(int bulletAmount) {
    if (amountTxt)
        amountTxt->text = std::to_string(bulletAmount) + "/3";
}

void PlayerController::ShowSelectedCartridge(GunTypeName thisGunTypeName) {
    if (GameWorld* world = GameWorld::Current())
        world->ShowSelectedDestroyButton(thisGunTypeName);
}

void PlayerController::Reset() {
    ShowOverlay(false);
    IsInteractive = false;
    CanShoot = false;
    if (BaseGun* gun = SniperGun.get())
        engine::TweenManager::Current().Kill(gun);
    DestroyGun();
    if (engine::Camera* cam = Camera()) {
        engine::TweenManager::Current().Kill(cam);
        cam->fieldOfView = kResetFieldOfView;
    }
}

void PlayerController::SetTapAreaReceivesTouches(bool on) {
    if (TapArea)
        TapArea->raycastTarget = on;
}

bool PlayerController::TapAreaReceivesTouches() const {
    return TapArea && TapArea->raycastTarget && TapArea->isActiveAndEnabled();
}

void PlayerController::ReadGamepad() {
    engine::GamepadInput* pad = engine::GamepadInput::Current();
    if (!pad)
        return;
    // The trigger is a finger on the aim area: it goes down only where a touch could, and a
    // press that went down is always released.
    const bool held = pad->triggerHeld();
    if (held && !padTriggerHeld_ && TapAreaReceivesTouches()) {
        padTriggerHeld_ = true;
        OnTouchDown(lastMousePosition);
    } else if (!held && padTriggerHeld_) {
        padTriggerHeld_ = false;
        OnTouchUp();
    }
    const engine::Vector2 stick = pad->aimStick();
    if ((stick.x == 0.0f && stick.y == 0.0f) || !CanTurn() || !TapAreaReceivesTouches())
        return;
    engine::Camera* cam = Camera();
    if (!cam)
        return;
    // Degrees per second of game time: the same turn at any frame rate, none while paused.
    const float step = kStickTurnRate * engine::Time::deltaTime();
    const engine::Vector3 e = cam->transform().eulerAngles();
    AimTo(e.x - stick.y * step, e.y + stick.x * step);
}
