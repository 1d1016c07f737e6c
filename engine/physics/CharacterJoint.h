#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class btTypedConstraint;

namespace engine {

template <class T> class Fields;
class Rigidbody;

// Ball-and-socket joint with twist and swing limits (degrees) between this object's body and
// `connectedBody` (the world when null). The twist range is taken as symmetric about zero,
// using the larger of the two twist limits.
class CharacterJoint : public Behaviour {
public:
    CharacterJoint();
    ~CharacterJoint() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor{0, 0, 0};    // in this object's local space
    Vector3 axis{1, 0, 0};      // twist axis, local
    Vector3 swingAxis{0, 1, 0}; // local
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f; // around swingAxis
    float swing2Limit = 40.0f; // around axis × swingAxis

    static void Describe(Fields<CharacterJoint>& f);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    std::unique_ptr<btTypedConstraint> constraint_;
    Rigidbody* builtA_ = nullptr;
    Rigidbody* builtB_ = nullptr;
    bool registered_ = false;
};

} // namespace engine
