#include "app/bot/BotCombat.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/combat/player/PlayerController.h"
#include "game/data/PlayerDataManager.h"
#include "game/enemies/hostages/BaseHostage.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

namespace {

// The first slide goes this much past the event system's drag threshold.
constexpr float kPastThreshold = 2.0f;
// A slide closes this share of the gap: the sensitivity is only ever learnt, and the
// monster walks on meanwhile.
constexpr float kCloseShare = 0.85f;
// Frames between looks for a better target while no clear shot is held.
constexpr int kRetargetFrames = 12;
// A held scope fires at any monster part in the sight after this long, not only the one
// aimed at.
constexpr int kPatientFrames = 20;
// Scoped with no room left to slide: after this long the shot goes where the sight is, unless
// that is a hostage.
constexpr int kCorneredFrames = 60;
// Degrees from the aim point at which any monster in the sight is taken.
constexpr float kCloseEnough = 0.3f;
// A destroy gun's projectile drops onto its target along an arc and kills a hostage it
// touches: none may stand this near the sight.
constexpr float kDropReach = 2.0f;
// A target behind a building for this long gets the building shot open. Loose bricks hurt no
// one on the ground, but a hostage on a roof falls with it: none may stand this near.
constexpr int kBreachFrames = 90;
constexpr float kRoofReach = 12.0f;

float TurnBetween(const ViewAngles& a, const ViewAngles& b) {
    return std::hypot(engine::Mathf::DeltaAngle(a.pitch, b.pitch), engine::Mathf::DeltaAngle(a.yaw, b.yaw));
}

bool NearBound(float angle, float lo, float hi) {
    constexpr float kNear = 0.3f;
    return PlayerController::ClampAngle(angle + kNear, lo, hi) != angle + kNear ||
           PlayerController::ClampAngle(angle - kNear, lo, hi) != angle - kNear;
}

bool HoldsDestroyGun() {
    GameManager* gm = GameManager::Instance();
    PlayerDataManager* data = gm ? gm->PlayerDataManager() : nullptr;
    return data && data->GetDestroyBulletAmount() > 0;
}

bool HostageNear(const LevelManager& level, const engine::Vector3& point, float radius) {
    for (const auto& h : level.HostageInLevelList)
        if (const BaseHostage* hostage = h.get();
            hostage && !hostage->m_isDieState &&
            (hostage->transform().position() - point).magnitude() < radius)
            return true;
    return false;
}

bool HostageOnRoofNear(const LevelManager& level, const engine::Vector3& point) {
    for (const auto& h : level.HostageInLevelList) {
        const BaseHostage* hostage = h.get();
        if (!hostage || hostage->m_isDieState || !hostage->isOnBuildingState)
            continue;
        engine::Vector3 apart = hostage->transform().position() - point;
        apart.y = 0;
        if (apart.magnitude() < kRoofReach)
            return true;
    }
    return false;
}

} // namespace

void BotCombat::Learn(const ViewAngles& now, const PlayerController& player) {
    constexpr float kMinSlide = 3.0f, kLow = 0.0005f, kHigh = 0.2f, kWeight = 0.4f;
    auto sample = [&](float turned, float pixels) {
        const float g = turned / pixels;
        if (g > kLow && g < kHigh)
            sensitivity_ += kWeight * (g - sensitivity_);
    };
    if (std::fabs(slid_.x) >= kMinSlide && !NearBound(now.yaw, player.leftCamBound, player.rightCamBound))
        sample(engine::Mathf::DeltaAngle(before_.yaw, now.yaw), slid_.x);
    // Sliding up looks up, which lowers the pitch.
    if (std::fabs(slid_.y) >= kMinSlide && !NearBound(now.pitch, player.upCamBound, player.downCamBound))
        sample(-engine::Mathf::DeltaAngle(before_.pitch, now.pitch), slid_.y);
}

engine::Vector2 BotCombat::PixelsTo(const ViewAngles& now, const ViewAngles& want) const {
    return {engine::Mathf::DeltaAngle(now.yaw, want.yaw) / sensitivity_,
            -engine::Mathf::DeltaAngle(now.pitch, want.pitch) / sensitivity_};
}

bool BotCombat::PressToward(const engine::Vector2& need, const PlayerController& player) {
    if (!player.TapArea)
        return false;
    hand_ = need.magnitude() > kHoldReach ? Hand::Flick : Hand::Hold;
    // Start off-centre against the turn so the whole slide fits on the screen.
    const float reach = hand_ == Hand::Flick ? kMaxSlide * kFlickFrames : kHoldReach;
    const engine::Vector2 part = need.magnitude() > reach ? need.normalized() * reach : need;
    const engine::Vector2 centre(BotFinger::kWidth * 0.5f, BotFinger::kHeight * 0.45f);
    const engine::Vector2 planned = centre - part * 0.5f;
    // Buttons over the aim area must not be pressed: try nearer the middle.
    for (float towardCentre : {0.0f, 0.5f, 1.0f}) {
        const engine::Vector2 at = BotFinger::Inside(planned + (centre - planned) * towardCentre);
        if (events_.RaycastTop(at) != &player.TapArea->gameObject())
            continue;
        finger_.Press(at);
        pressedAt_ = at;
        dragging_ = false;
        scopedFrames_ = 0;
        corneredFrames_ = 0;
        return true;
    }
    return false;
}

bool BotCombat::ShouldFire(const Sight& sight, const ViewAngles& now, const LevelManager& level) const {
    if (sight.kind == Sight::Kind::Building)
        return !target_.clear && target_.blocker == Sight::Kind::Building &&
               blockedFrames_ >= kBreachFrames && TurnBetween(now, target_.view) < kCloseEnough &&
               !HostageOnRoofNear(level, sight.point);
    if (sight.kind != Sight::Kind::Monster || !Alive(sight.monster))
        return false;
    if (HoldsDestroyGun() && HostageNear(level, sight.point, kDropReach))
        return false;
    if (sight.monster == target_.monster.get() && sight.part == target_.part)
        return true;
    return TurnBetween(now, target_.view) < kCloseEnough || scopedFrames_ >= kPatientFrames;
}

void BotCombat::Lifted(int waitFrames) {
    waitFrames_ = waitFrames;
    hand_ = Hand::Hold;
    scopedFrames_ = 0;
    corneredFrames_ = 0;
    dragging_ = false;
    retarget_ = 0;
}

void BotCombat::Frame(PlayerController& player, const LevelManager& level) {
    engine::Camera* camera = player.m_camera.get();
    if (!camera || !player.isActiveAndEnabled() || !player.TapAreaReceivesTouches()) {
        Stand(&player);
        return;
    }
    const engine::Transform& view = camera->transform();
    const engine::Vector3 eye = view.position();
    const engine::Vector3 euler = view.eulerAngles();
    const ViewAngles now{euler.x, euler.y};
    Learn(now, player);
    before_ = now;
    slid_ = engine::Vector2::zero();
    finger_.NextFrame();
    if (waitFrames_ > 0 && !finger_.down()) {
        --waitFrames_;
        return;
    }

    bool keep = target_.monster && Refresh(target_, player, eye);
    if (keep && --retarget_ <= 0) {
        keep = target_.clear && finger_.down();
        retarget_ = kRetargetFrames;
    }
    if (!keep) {
        std::vector<float> jitter(level.EnenmyInLevelList.size());
        for (float& j : jitter)
            j = engine::Random::value();
        target_ = ChooseTarget(level, player, eye, now, jitter);
        retarget_ = kRetargetFrames;
    }
    if (!target_.monster) {
        Stand(&player);
        return;
    }
    blockedFrames_ = target_.clear ? 0 : blockedFrames_ + 1;
    const engine::Vector2 need = PixelsTo(now, target_.view);
    if (!finger_.down()) {
        PressToward(need, player);
        return;
    }

    scopedFrames_ = player.CanShoot ? scopedFrames_ + 1 : 0;
    const Sight sight = player.CanShoot ? LookAlong(eye, view.forward()) : Sight{};
    if (player.CanShoot && ShouldFire(sight, now, level)) {
        finger_.Lift();
        Lifted(engine::Random::Range(4, 13));
        return;
    }
    if (hand_ == Hand::Flick) {
        if (need.magnitude() < kHoldReach * 0.5f)
            hand_ = Hand::Hold;
        else if (!player.CanShoot && finger_.heldFrames() >= kFlickFrames) {
            finger_.Lift();
            Lifted(1);
            return;
        }
    }

    engine::Vector2 step = need * kCloseShare;
    // The first slide must carry the finger past the drag threshold, or nothing turns.
    const float dragStart = events_.pixelDragThreshold + kPastThreshold;
    if (!dragging_ && step.magnitude() < dragStart)
        step = (step.magnitude() > 0.01f ? step.normalized() : engine::Vector2(1, 0)) * dragStart;
    if (step.magnitude() > kMaxSlide)
        step = step.normalized() * kMaxSlide;
    const engine::Vector2 slid = finger_.SlideBy(step);
    // Once past the threshold the drag runs until the lift, wherever the finger goes; the slide
    // that crosses it turns by all of it, as it starts at the press.
    dragging_ = dragging_ || (finger_.position() - pressedAt_).magnitude() >= events_.pixelDragThreshold;
    if (dragging_)
        slid_ = slid;
    if ((step - slid).magnitude() < 1.0f) {
        corneredFrames_ = 0;
        return;
    }
    // The edge of the screen: lift and press again with room, unless the scope is up and a lift
    // would fire.
    if (!player.CanShoot) {
        finger_.Lift();
        Lifted(1);
        return;
    }
    const bool harmless = sight.kind != Sight::Kind::Hostage &&
                          !(sight.kind == Sight::Kind::Building && HostageOnRoofNear(level, sight.point));
    if (++corneredFrames_ >= kCorneredFrames && harmless) {
        finger_.Lift();
        Lifted(engine::Random::Range(4, 13));
    }
}

void BotCombat::Stand(PlayerController* player) {
    if (!finger_.down())
        return;
    if (player && player->CanShoot && player->isActiveAndEnabled()) {
        engine::Camera* camera = player->m_camera.get();
        if (!camera)
            return;
        const Sight sight = LookAlong(camera->transform().position(), camera->transform().forward());
        if (sight.kind != Sight::Kind::Nothing && sight.kind != Sight::Kind::Monster)
            return; // lifting now would fire into it
    }
    finger_.Lift();
    Lifted(1);
}
