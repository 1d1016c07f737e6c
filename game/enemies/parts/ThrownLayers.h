#pragma once

namespace engine {
class PhysicsWorld;
}

// A thrown toy sits in its thrower's hand from the moment it is spawned, with its reach trigger
// over the hand's ragdoll volume: under the default layer matrix it would burst there at once.
// The game's world lets toys pass through monsters; they burst on the ground, buildings and
// hostages they are thrown at.
class ThrownLayers {
public:
    static constexpr int kThrownLayer = 6; // "Bullet"
    static constexpr int kPartLayer = 10;
    static constexpr int kRagdollLayer = 13;
    static constexpr int kBodyPartLayer = 14;

    static void Apply(engine::PhysicsWorld& world);
};
