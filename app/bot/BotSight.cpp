/*
 * Picks a monster and a body part to shoot by casting the rifle's ray from the eye at part
 * centres. Choosing a target tries the parts of each living monster in order of preference, then
 * scores one candidate per monster, lowest best. Refreshing repeats the same aim and ray test for
 * the part already chosen, so both judge a clear shot alike. Nothing is kept between calls; the
 * caller holds the target and renews it as the monster moves.
 */
#include "app/bot/BotSight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/combat/guns/BaseGun.h"
#include "game/combat/guns/NormalGun.h"
#include "game/combat/guns/ShotTargets.h"
#include "game/combat/player/PlayerController.h"
#include "game/enemies/hostages/BaseHostage.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/flow/LevelManager.h"

namespace {

// Heads first: a neck hit counts double or more; then the big volumes that are easy to hit.
constexpr std::array<const char*, 9> kParts = {"Neck",    "Spine",    "Hips",    "LeftUpLeg", "RightUpLeg",
                                               "LeftArm", "RightArm", "LeftLeg", "RightLeg"};

// How much a degree of turning weighs against a metre of a monster's distance to a hostage.
constexpr float kTurnWeight = 0.3f;
// Near ties between monsters are broken by chance, up to this many metres.
constexpr float kJitterMetres = 2.0f;

// Matches the exact object name on the body-part layer and skips disabled colliders, so a part
// whose volume is switched off counts as absent.
engine::Collider* PartVolume(BaseEnemy& monster, const std::string& part) {
    for (engine::Collider* col : monster.GetComponentsInChildren<engine::Collider>())
        if (col->enabled() && col->gameObject().layer() == shot::kBodyPartLayer &&
            col->gameObject().name == part)
            return col;
    return nullptr;
}

// Metres from the monster to the nearest living hostage; large when none is left.
float ThreatDistance(const LevelManager& level, const BaseEnemy& monster) {
    // Also the cap: a hostage farther off than this adds no more, which keeps the distance well
    // below the 10000 charged for a blocked shot.
    float nearest = 1000.0f;
    const engine::Vector3 at = monster.transform().position();
    for (const auto& h : level.HostageInLevelList)
        if (const BaseHostage* hostage = h.get(); hostage && !hostage->m_isDieState)
            nearest = std::min(nearest, (hostage->transform().position() - at).magnitude());
    return nearest;
}

float TurnBetween(const ViewAngles& a, const ViewAngles& b) {
    return std::hypot(engine::Mathf::DeltaAngle(a.pitch, b.pitch), engine::Mathf::DeltaAngle(a.yaw, b.yaw));
}

// Aims `target` at the part's centre now and says whether a shot there is clear.
bool Sighted(Target& target, const PlayerController& player, const engine::Vector3& eye) {
    // On a false return the view, clear flag and blocker keep their earlier values, so they must
    // not be used then.
    BaseEnemy* monster = target.monster.get();
    if (!monster || !PartCentre(*monster, target.part, target.point))
        return false;
    target.view = ViewAnglesAlong(target.point - eye);
    const Sight sight = LookAlong(eye, target.point - eye);
    target.clear = WithinAimLimits(player, target.view) && sight.kind == Sight::Kind::Monster &&
                   sight.monster == monster;
    // Can be Monster too: another monster stands in front, or the ray meets the right one but the
    // view lies outside the aim limits.
    target.blocker = target.clear ? Sight::Kind::Nothing : sight.kind;
    return true;
}

} // namespace

Sight LookAlong(const engine::Vector3& from, const engine::Vector3& direction) {
    Sight sight;
    engine::RaycastHit hit;
    // Callers pass plain differences between points; normalising makes the range a true distance
    // whatever their length.
    if (!engine::Physics::Raycast(from, direction.normalized(), hit, BaseGun::kShotRange,
                                  NormalGun::RayMask()) ||
        !hit.collider)
        return sight;
    engine::GameObject& object = hit.collider->gameObject();
    sight.point = hit.point;
    sight.kind = Sight::Kind::Other;
    if (object.layer() == shot::kBodyPartLayer) {
        // A body-part volume with no owning enemy stays Other, so a Monster sight always has a
        // non-null monster.
        sight.monster = shot::EnemyOf(object);
        if (sight.monster) {
            sight.kind = Sight::Kind::Monster;
            sight.part = object.name;
        }
    } else if (object.layer() == shot::kHostageLayer) {
        sight.kind = Sight::Kind::Hostage;
    } else if (object.layer() == shot::kBlockLayer || object.layer() == shot::kBrickLayer) {
        sight.kind = Sight::Kind::Building;
    }
    return sight;
}

bool Alive(const BaseEnemy* monster) {
    return monster && !monster->IsDieState && monster->HeathPoint > 0 &&
           monster->gameObject().activeInHierarchy();
}

std::vector<BaseEnemy*> LiveMonsters(const LevelManager& level) {
    std::vector<BaseEnemy*> out;
    for (const auto& e : level.EnenmyInLevelList)
        if (BaseEnemy* monster = e.get(); Alive(monster))
            out.push_back(monster);
    return out;
}

// An angle is within limits when clamping moves it by less than the slack, so rounding at the very
// edge does not rule a view out.
bool WithinAimLimits(const PlayerController& player, const ViewAngles& view) {
    constexpr float kSlack = 0.05f;
    const float pitch = PlayerController::ClampAngle(view.pitch, player.upCamBound, player.downCamBound);
    const float yaw = PlayerController::ClampAngle(view.yaw, player.leftCamBound, player.rightCamBound);
    return std::fabs(pitch - view.pitch) < kSlack && std::fabs(yaw - view.yaw) < kSlack;
}

bool PartCentre(BaseEnemy& monster, const std::string& part, engine::Vector3& centre) {
    engine::Collider* col = PartVolume(monster, part);
    if (!col)
        return false;
    centre = col->bounds().center;
    return true;
}

Target ChooseTarget(const LevelManager& level, const PlayerController& player, const engine::Vector3& eye,
                    const ViewAngles& current, const std::vector<float>& jitter) {
    Target best;
    float bestScore = std::numeric_limits<float>::infinity();
    const std::vector<BaseEnemy*> monsters = LiveMonsters(level);
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        BaseEnemy* monster = monsters[i];
        Target candidate;
        candidate.monster = monster;
        // The first part with a clear shot; else the first part there is, to wait on.
        Target fallback;
        // The order of kParts decides: a clear neck ends the search before the spine is tried. The
        // fallback must lie within the aim limits, since waiting on a view that cannot be reached
        // is useless.
        for (const char* part : kParts) {
            Target t = candidate;
            t.part = part;
            if (!Sighted(t, player, eye))
                continue;
            if (t.clear) {
                candidate = t;
                break;
            }
            if (!fallback.monster && WithinAimLimits(player, t.view))
                fallback = t;
        }
        // With no clear part and none within reach, the monster is left out altogether.
        if (!candidate.clear) {
            if (!fallback.monster)
                continue;
            candidate = fallback;
        }
        // With clear shots, 12 m from a hostage, a 20 degree turn and jitter 0.5 give 12 + 6 + 1 =
        // 19, and lose to 15 m with a 5 degree turn and no jitter, 16.5. The 10000 outweighs the
        // other terms together, so a blocked monster wins only when none is clear. Missing jitter
        // entries count as zero.
        const float score = (candidate.clear ? 0.0f : 10000.0f) + ThreatDistance(level, *monster) +
                            kTurnWeight * TurnBetween(current, candidate.view) +
                            kJitterMetres * (i < jitter.size() ? jitter[i] : 0.0f);
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

// The life check comes first because the aim test does not look at it. The part is never switched
// here, even if another would now be clear; that takes a new choice.
bool Refresh(Target& target, const PlayerController& player, const engine::Vector3& eye) {
    return Alive(target.monster.get()) && Sighted(target, player, eye);
}
