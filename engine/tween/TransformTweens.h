#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEnums.h"

namespace engine {

// Tween shortcuts on a Transform, made on TweenManager::Current(). Each tween's target is the
// transform (so KillTweens finds it) and it dies quietly once the transform is destroyed.
class TransformTweens {
public:
    static Tween Move(Transform& transform, Vector3 endValue, float duration);
    static Tween MoveX(Transform& transform, float endValue, float duration);
    static Tween MoveY(Transform& transform, float endValue, float duration);
    static Tween MoveZ(Transform& transform, float endValue, float duration);
    static Tween LocalMove(Transform& transform, Vector3 endValue, float duration);
    static Tween LocalMoveX(Transform& transform, float endValue, float duration);
    static Tween LocalMoveY(Transform& transform, float endValue, float duration);
    static Tween LocalMoveZ(Transform& transform, float endValue, float duration);

    // From the current eulerAngles; Fast takes the shorter way on each axis.
    static Tween Rotate(Transform& transform, Vector3 endEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& transform, Vector3 endEuler, float duration,
                             RotateMode mode = RotateMode::Fast);
    // Slerp to the end rotation, progress clamped (no overshoot).
    static Tween RotateQuaternion(Transform& transform, Quaternion endValue, float duration);
    static Tween LocalRotateQuaternion(Transform& transform, Quaternion endValue, float duration);

    // Local scale.
    static Tween Scale(Transform& transform, Vector3 endValue, float duration);
    static Tween Scale(Transform& transform, float endValue, float duration);

    // Punches on local scale, local position and local Euler angles (degrees).
    static Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);

    // Kills the top-level tweens whose target is this transform; returns how many.
    static int KillTweens(Transform& transform, bool complete = false);
};

} // namespace engine
