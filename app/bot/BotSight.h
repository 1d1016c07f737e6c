#pragma once

#include <string>
#include <vector>

#include "app/ViewAngles.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class BaseEnemy;
class LevelManager;
class PlayerController;
namespace engine {
class GameObject;
}

// What a shot from the camera along a direction would hit first, seen with the rifle's own ray.
struct Sight {
    enum class Kind { Nothing, Monster, Hostage, Building, Other };
    Kind kind = Kind::Nothing;
    BaseEnemy* monster = nullptr; // the monster that owns the volume hit
    std::string part;             // the volume's name, for a monster
    engine::Vector3 point;
};
Sight LookAlong(const engine::Vector3& from, const engine::Vector3& direction);

// A monster to shoot and where: the part's centre now, and whether the shot there is clear
// (its first hit is that monster) and within the aim limits; else what stands in the way.
struct Target {
    engine::Ref<BaseEnemy> monster;
    std::string part;
    engine::Vector3 point;
    ViewAngles view;
    bool clear = false;
    Sight::Kind blocker = Sight::Kind::Nothing;
};

// Monsters alive and worth a shot: standing in the level, not dying.
std::vector<BaseEnemy*> LiveMonsters(const LevelManager& level);
bool Alive(const BaseEnemy* monster);

// The view reaches these angles without the aim limits cutting it short.
bool WithinAimLimits(const PlayerController& player, const ViewAngles& view);

// The centre of the monster's part by that name (a body-part volume), or false.
bool PartCentre(BaseEnemy& monster, const std::string& part, engine::Vector3& centre);

// Looks over the level's monsters and picks one: clear shots first, heads before bodies, the
// monster nearest a living hostage before the others, then the least turn from `current`.
// `jitter` (0..1 per monster, drawn by the caller) breaks near ties. Null monster when none.
Target ChooseTarget(const LevelManager& level, const PlayerController& player, const engine::Vector3& eye,
                    const ViewAngles& current, const std::vector<float>& jitter);

// Re-aims a chosen target at its part's centre now; false when the monster or part is gone.
bool Refresh(Target& target, const PlayerController& player, const engine::Vector3& eye);
