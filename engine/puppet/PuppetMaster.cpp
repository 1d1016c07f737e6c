/*
 * Pulls ragdoll bodies toward an animated rig, then shows the bodies on that rig. LateUpdate
 * stores each bone's pose in its muscle through Capture; later FixedUpdate calls turn the stored
 * pose into velocity changes, or into direct moves when the bodies are kinematic. Update writes
 * the stored local poses back to the rig. Each path that reads a stored pose tests `captured`
 * first.
 */
#include "engine/puppet/PuppetMaster.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// std::clamp lets NaN through, so non-finite input is caught first: 1.7 becomes 1, NaN and
// infinity become 0, which means no pull.
float Weight(float w) {
    return std::isfinite(w) ? std::clamp(w, 0.0f, 1.0f) : 0.0f;
}

// A root and a null transform both give 0; a root's grandchild gives 2.
int Depth(const Transform* t) {
    int d = 0;
    for (; t && t->parent(); t = t->parent())
        ++d;
    return d;
}

} // namespace

void Muscle::Describe(Fields<Muscle>& f) {
    f.Field("target", &Muscle::target);
    f.Field("body", &Muscle::body);
    f.Field("pinWeight", &Muscle::pinWeight);
}

void PuppetMaster::Describe(Fields<PuppetMaster>& f) {
    f.Field("muscles", &PuppetMaster::muscles);
    f.Enum("mode", &PuppetMaster::mode, {{"Active", 0}, {"Kinematic", 1}});
    f.Enum("state", &PuppetMaster::state, {{"Alive", 0}, {"Dead", 1}});
    f.Field("pinWeight", &PuppetMaster::pinWeight);
    f.Field("pinPower", &PuppetMaster::pinPower);
    f.Field("fixTargetTransforms", &PuppetMaster::fixTargetTransforms);
}

void PuppetMaster::AddMuscle(Transform& target, Rigidbody& body, float weight) {
    Muscle m;
    m.target = &target;
    m.body = &body;
    // A non-finite weight becomes 1, the field's default, where Weight() would give 0.
    m.pinWeight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 1.0f;
    // Must come before push_back, which stores a copy. If it fails the muscle is still added, and
    // LateUpdate tries again each frame.
    Capture(m);
    muscles.push_back(m);
}

bool PuppetMaster::Capture(Muscle& m) {
    Transform* t = m.target.get();
    if (!t)
        return false;
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    if (!p.IsFinite() || !q.IsFinite()) {
        // One flag serves the whole puppet, so only the first bad bone is reported.
        if (!warnedPose_)
            Debug::EngineError("PuppetMaster on '" + gameObject().name + "': bone '" + t->gameObject().name +
                               "' has a non-finite pose; pinning to its last good pose");
        warnedPose_ = true;
        return false;
    }
    m.animatedPosition = p;
    m.animatedRotation = q;
    m.animatedLocalPosition = t->localPosition();
    m.animatedLocalRotation = t->localRotation();
    m.captured = true;
    return true;
}

const std::vector<int>& PuppetMaster::Order() {
    if (order_.size() != muscles.size()) {
        order_.resize(muscles.size());
        for (size_t i = 0; i < order_.size(); ++i)
            order_[i] = static_cast<int>(i);
        // Indices are sorted, not the muscles, so callers' positions in `muscles` stay valid.
        // Muscles of equal depth keep their list order.
        std::stable_sort(order_.begin(), order_.end(), [this](int a, int b) {
            return Depth(muscles[static_cast<size_t>(a)].target.get()) <
                   Depth(muscles[static_cast<size_t>(b)].target.get());
        });
    }
    return order_;
}

// Gives FixedUpdate a pose to aim at before the first LateUpdate has run.
void PuppetMaster::Start() {
    for (Muscle& m : muscles)
        Capture(m);
}

void PuppetMaster::FixedUpdate() {
    const float h = Time::fixedDeltaTime();
    const float weight = Weight(pinWeight);
    const float power = std::isfinite(pinPower) && pinPower > 0 ? pinPower : 1.0f;
    const bool follow = mode == PuppetMode::Kinematic && state == PuppetState::Alive;
    for (Muscle& m : muscles) {
        Rigidbody* body = m.body.get();
        if (!body)
            continue;
        // Set on every step, so a change of mode or state reaches the body at the next one, even
        // for a muscle with no captured pose.
        body->SetIsKinematic(follow);
        if (!m.captured)
            continue;
        if (follow) {
            body->MovePosition(m.animatedPosition);
            body->MoveRotation(m.animatedRotation);
            continue;
        }
        // A dead puppet gets no forces at all. The negated test also stops a NaN step, before the
        // divisions by h.
        if (state == PuppetState::Dead || !(h > 0))
            continue;
        // Share of the gap to the animated pose closed this step: weight^(1/power) leans the
        // pull toward full strength as the power grows.
        const float w = weight * Weight(m.pinWeight);
        if (w <= 0)
            continue;
        // With w = 0.5, power 1 gives a share of 0.5 and power 4 gives about 0.84.
        const float share = std::pow(w, 1.0f / power);
        // The velocity that would close the whole gap in one step: 0.1 units at h = 0.02 is 5 per
        // second. A body already moving at 1 with share 0.84 gains 3.36.
        const Vector3 wanted = (m.animatedPosition - body->position()) / h;
        body->AddForce((wanted - body->velocity()) * share, ForceMode::VelocityChange);
        // Gravity would otherwise pull a pinned limb below its pose by g·h every step.
        if (body->useGravity())
            body->AddForce(Physics::gravity() * -share, ForceMode::Acceleration);
        // The world-space turn that takes the body's rotation to the animated one.
        const Quaternion delta = m.animatedRotation * Quaternion::Inverse(body->rotation());
        float angle;
        Vector3 axis;
        delta.ToAngleAxis(angle, axis);
        // Turns the short way round: 350 degrees becomes -10.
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
    // Local poses, so the order does not matter and bones between muscles keep their place.
    for (Muscle& m : muscles)
        if (Transform* t = m.target.get(); t && m.captured) {
            // Without a capture the stored pose is only the default, so such bones are left alone.
            t->SetLocalPosition(m.animatedLocalPosition);
            t->SetLocalRotation(m.animatedLocalRotation);
        }
}

// All captures finish before any bone is written. Moving a parent carries its children along, so a
// child captured after that would store a pose shifted by the bodies instead of the animated one.
void PuppetMaster::LateUpdate() {
    // What the animation left on the rig is the pose to pin to; then the rig shows the bodies.
    for (Muscle& m : muscles)
        Capture(m);
    const bool follow = mode == PuppetMode::Kinematic && state == PuppetState::Alive;
    for (int i : Order()) {
        Muscle& m = muscles[static_cast<size_t>(i)];
        Transform* t = m.target.get();
        Rigidbody* body = m.body.get();
        if (!t || !body)
            continue;
        if (follow) {
            // Placed now, so bodies and rig agree at the end of the frame (the step syncs it).
            if (m.captured && body->isKinematic()) {
                // The mode may have changed since the last FixedUpdate, so a body that is not yet
                // kinematic waits for that step to switch it.
                body->MovePosition(m.animatedPosition);
                body->MoveRotation(m.animatedRotation);
            }
            continue;
        }
        // This is a world pose, so a parent written afterwards would drag the bone off its body.
        t->SetPositionAndRotation(body->position(), body->rotation());
    }
}

} // namespace engine
