#include "engine/puppet/PuppetMaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void PuppetMaster::AddMuscle(Transform& target, Rigidbody& body, float weight) {
    Muscle m;
    m.target = &target;
    m.body = &body;
    m.pinWeight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 1.0f;
    Capture(m);
    muscles.push_back(m);
}

void PuppetMaster::Capture(Muscle& m) {
    if (Transform* t = m.target.get()) {
        m.animatedPosition = t->position();
        m.animatedRotation = t->rotation();
    }
}

void PuppetMaster::Start() {
    for (Muscle& m : muscles)
        Capture(m);
}

void PuppetMaster::FixedUpdate() {
    const float h = Time::fixedDeltaTime();
    const float weight = std::isfinite(pinWeight) ? std::clamp(pinWeight, 0.0f, 1.0f) : 0.0f;
    const float power = std::isfinite(pinPower) ? std::max(pinPower, 0.0f) : 1.0f;
    for (Muscle& m : muscles) {
        Rigidbody* body = m.body.get();
        if (!body)
            continue;
        const bool follow = mode == PuppetMode::Kinematic && state == PuppetState::Alive;
        body->SetIsKinematic(follow);
        if (follow) {
            body->MovePosition(m.animatedPosition);
            body->MoveRotation(m.animatedRotation);
            continue;
        }
        if (state == PuppetState::Dead || h <= 0)
            continue;
        // Share of the gap to the animated pose closed this step: weight^(1/power) leans the
        // pull toward full strength as the power grows.
        const float w = weight * m.pinWeight;
        if (w <= 0)
            continue;
        const float share = power > 0 ? std::pow(w, 1.0f / power) : w;
        const Vector3 wanted = (m.animatedPosition - body->position()) / h;
        body->AddForce((wanted - body->velocity()) * share, ForceMode::VelocityChange);
        // Gravity would otherwise pull a pinned limb below its pose by g·h every step.
        if (body->useGravity())
            body->AddForce(Physics::gravity() * -share, ForceMode::Acceleration);
        const Quaternion delta = m.animatedRotation * Quaternion::Inverse(body->rotation());
        float angle;
        Vector3 axis;
        delta.ToAngleAxis(angle, axis);
        if (angle > 180.0f)
            angle -= 360.0f;
        const Vector3 wantedSpin = axis * (angle * Mathf::Deg2Rad / h);
        if (wantedSpin.IsFinite())
            body->AddTorque((wantedSpin - body->angularVelocity()) * share, ForceMode::VelocityChange);
    }
}

void PuppetMaster::Update() {
    if (!fixTargetTransforms)
        return;
    for (Muscle& m : muscles)
        if (Transform* t = m.target.get())
            t->SetPositionAndRotation(m.animatedPosition, m.animatedRotation);
}

void PuppetMaster::LateUpdate() {
    // What the animation left on the rig is the pose to pin to; then the rig shows the bodies.
    const bool mapped = mode == PuppetMode::Active || state == PuppetState::Dead;
    for (Muscle& m : muscles) {
        Capture(m);
        Transform* t = m.target.get();
        Rigidbody* body = m.body.get();
        if (mapped && t && body)
            t->SetPositionAndRotation(body->position(), body->rotation());
    }
}

} // namespace engine
