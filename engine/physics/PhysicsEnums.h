#pragma once

namespace engine {

// How AddForce and AddTorque turn their argument into a change of velocity.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Whether a query reports trigger colliders; UseGlobal reads Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

} // namespace engine
