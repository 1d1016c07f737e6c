#pragma once

namespace engine {
class PhysicsWorld;
}

// Bricks rest as kinematic triggers, and a trigger pairs with anything that has a body: under
// the default layer matrix every shown broken building pairs its bricks with each other (150 to
// 250 pairs a building) and flying bricks with the ground. Those contacts could only hide an
// intact block that is already hidden, so the game's world drops them.
class BrickLayers {
public:
    static constexpr int kBrickLayer = 19;
    static constexpr int kGroundLayer = 8;

    static void Apply(engine::PhysicsWorld& world);
};
