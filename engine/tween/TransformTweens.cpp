/*
 * Makes tweens on a transform's position, rotation or scale. Each tween-making method pairs an
 * accessor, a getter and setter for one property, with a helper that knows which manager call to
 * make. The helper hands both to Bind, which wraps the accessor, calls the manager and sets the
 * target and liveness test on the new tween. The current manager is looked up on each call, so a
 * tween belongs to whichever one was current when it was made.
 */
#include "engine/tween/TransformTweens.h"

#include <utility>

#include "engine/core/Ref.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// Getters and setters hold a weak reference: the liveness test stops the tween before they
// could see a destroyed transform, and they still check in case they are called anyway.
template <class V, class Get, class Set> Tween Bind(Transform& transform, Get get, Set set, auto make) {
    // Copied into the getter, the setter and the liveness test, so none of the three depends on
    // the caller's reference after this returns.
    Ref<Transform> ref(&transform);
    // A destroyed transform reads as V{}, so the getter has a value to return in either case.
    TweenGetter<V> getter = [ref, get] { return ref ? get(*ref.get()) : V{}; };
    TweenSetter<V> setter = [ref, set](V v) {
        if (Transform* t = ref.get()) {
            set(*t, v);
        }
    };
    // make runs at once, inside Bind, which is why the helpers may pass lambdas that capture their
    // arguments by reference. The target is the same address that KillTweens passes.
    return make(TweenManager::Current(), std::move(getter), std::move(setter)).SetTarget(&transform, [ref] {
        return static_cast<bool>(ref);
    });
}

// The lambdas have their own types, so each accessor returns a different pair type and the helpers
// take it as a template parameter.
auto Position() {
    return std::pair{[](Transform& t) { return t.position(); },
                     [](Transform& t, Vector3 v) { t.SetPosition(v); }};
}
auto LocalPosition() {
    return std::pair{[](Transform& t) { return t.localPosition(); },
                     [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }};
}
auto Rotation() {
    return std::pair{[](Transform& t) { return t.rotation(); },
                     [](Transform& t, Quaternion q) { t.SetRotation(q); }};
}
auto LocalRotation() {
    return std::pair{[](Transform& t) { return t.localRotation(); },
                     [](Transform& t, Quaternion q) { t.SetLocalRotation(q); }};
}
auto LocalScale() {
    return std::pair{[](Transform& t) { return t.localScale(); },
                     [](Transform& t, Vector3 v) { t.SetLocalScale(v); }};
}
// Gives the local rotation as a Vector3, which PunchOn needs because its offsets are vectors.
auto LocalEuler() {
    return std::pair{[](Transform& t) { return t.localEulerAngles(); },
                     [](Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); }};
}

template <class Access> Tween MoveTo(Transform& transform, Access access, Vector3 end, float duration) {
    return Bind<Vector3>(transform, access.first, access.second, [&](TweenManager& m, auto g, auto s) {
        return m.To<Vector3>(std::move(g), std::move(s), end, duration);
    });
}

// The accessor still reads and writes the whole vector; the axis and a single end number go to the
// manager.
template <class Access>
Tween MoveAxis(Transform& transform, Access access, TweenAxis axis, float end, float duration) {
    return Bind<Vector3>(transform, access.first, access.second, [&](TweenManager& m, auto g, auto s) {
        return m.ToAxis<Vector3>(std::move(g), std::move(s), axis, end, duration);
    });
}

// The transform is read and written as quaternions, while the end stays in Euler angles, so mode
// can still see how far each axis was asked to turn.
template <class Access>
Tween RotateEuler(Transform& transform, Access access, Vector3 end, float duration, RotateMode mode) {
    return Bind<Quaternion>(transform, access.first, access.second, [&](TweenManager& m, auto g, auto s) {
        return m.Rotate(std::move(g), std::move(s), end, duration, mode);
    });
}

// A quaternion holds a final rotation, not a number of turns: an end made from 360 degrees is the
// same rotation as one made from 0. Full spins need the Euler path.
template <class Access> Tween Slerp(Transform& transform, Access access, Quaternion end, float duration) {
    return Bind<Quaternion>(transform, access.first, access.second, [&](TweenManager& m, auto g, auto s) {
        return m.To<Quaternion>(std::move(g), std::move(s), end, duration);
    });
}

template <class Access>
Tween PunchOn(Transform& transform, Access access, Vector3 punch, float duration, int vibrato,
              float elasticity) {
    return Bind<Vector3>(transform, access.first, access.second, [&](TweenManager& m, auto g, auto s) {
        return m.Punch(std::move(g), std::move(s), punch, duration, vibrato, elasticity);
    });
}

} // namespace

Tween TransformTweens::Move(Transform& t, Vector3 end, float d) {
    return MoveTo(t, Position(), end, d);
}
Tween TransformTweens::MoveX(Transform& t, float end, float d) {
    return MoveAxis(t, Position(), TweenAxis::X, end, d);
}
Tween TransformTweens::MoveY(Transform& t, float end, float d) {
    return MoveAxis(t, Position(), TweenAxis::Y, end, d);
}
Tween TransformTweens::MoveZ(Transform& t, float end, float d) {
    return MoveAxis(t, Position(), TweenAxis::Z, end, d);
}
Tween TransformTweens::LocalMove(Transform& t, Vector3 end, float d) {
    return MoveTo(t, LocalPosition(), end, d);
}
Tween TransformTweens::LocalMoveX(Transform& t, float end, float d) {
    return MoveAxis(t, LocalPosition(), TweenAxis::X, end, d);
}
Tween TransformTweens::LocalMoveY(Transform& t, float end, float d) {
    return MoveAxis(t, LocalPosition(), TweenAxis::Y, end, d);
}
Tween TransformTweens::LocalMoveZ(Transform& t, float end, float d) {
    return MoveAxis(t, LocalPosition(), TweenAxis::Z, end, d);
}

Tween TransformTweens::Rotate(Transform& t, Vector3 end, float d, RotateMode mode) {
    return RotateEuler(t, Rotation(), end, d, mode);
}
Tween TransformTweens::LocalRotate(Transform& t, Vector3 end, float d, RotateMode mode) {
    return RotateEuler(t, LocalRotation(), end, d, mode);
}
Tween TransformTweens::RotateQuaternion(Transform& t, Quaternion end, float d) {
    return Slerp(t, Rotation(), end, d);
}
Tween TransformTweens::LocalRotateQuaternion(Transform& t, Quaternion end, float d) {
    return Slerp(t, LocalRotation(), end, d);
}

Tween TransformTweens::Scale(Transform& t, Vector3 end, float d) {
    return MoveTo(t, LocalScale(), end, d);
}
Tween TransformTweens::Scale(Transform& t, float end, float d) {
    // The end is uniform, so a start with unequal axes changes its proportions on the way.
    return MoveTo(t, LocalScale(), {end, end, end}, d);
}

// The punch is an offset from the scale at start-up: 0.5 on a scale of 1 first swings to 1.5.
Tween TransformTweens::PunchScale(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return PunchOn(t, LocalScale(), punch, d, vibrato, elasticity);
}
// Works on the local position, so a moving parent still carries the transform along.
Tween TransformTweens::PunchPosition(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return PunchOn(t, LocalPosition(), punch, d, vibrato, elasticity);
}
Tween TransformTweens::PunchRotation(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return PunchOn(t, LocalEuler(), punch, d, vibrato, elasticity);
}

int TransformTweens::KillTweens(Transform& t, bool complete) {
    // Asks only the manager that is current now, which may differ from the one a tween was made
    // on.
    return TweenManager::Current().Kill(&t, complete);
}

} // namespace engine
