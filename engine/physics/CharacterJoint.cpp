/*
 * Binds the joint's settings to content fields and ties its lifetime in the simulation to the
 * component's enabled state. Enabling hands the joint to the current PhysicsWorld and disabling
 * takes it out; with no current world, both do nothing.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/content/Fields.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Defined here because the header only forward declares btTypedConstraint, which the unique_ptr
// member must see complete to delete.
CharacterJoint::CharacterJoint() = default;
CharacterJoint::~CharacterJoint() = default;

void CharacterJoint::Describe(Fields<CharacterJoint>& f) {
    f.Field("connectedBody", &CharacterJoint::connectedBody);
    f.Field("anchor", &CharacterJoint::anchor);
    f.Field("axis", &CharacterJoint::axis);
    f.Field("swingAxis", &CharacterJoint::swingAxis);
    f.Field("lowTwistLimit", &CharacterJoint::lowTwistLimit);
    f.Field("highTwistLimit", &CharacterJoint::highTwistLimit);
    f.Field("swing1Limit", &CharacterJoint::swing1Limit);
    f.Field("swing2Limit", &CharacterJoint::swing2Limit);
}

void CharacterJoint::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->AddJoint(*this);
}

void CharacterJoint::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->RemoveJoint(*this);
}

} // namespace engine
