#pragma once

#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// The six planes of a camera's view volume, from its projection * view matrix, as
// a x + b y + c z + d >= 0 inside.
struct ViewFrustum {
    Vector4 planes[6];

    static ViewFrustum Of(const Matrix4x4& viewProjection) {
        ViewFrustum f;
        for (int i = 0; i < 3; ++i) {
            f.planes[2 * i] = viewProjection.GetRow(3) + viewProjection.GetRow(i);
            f.planes[2 * i + 1] = viewProjection.GetRow(3) - viewProjection.GetRow(i);
        }
        return f;
    }

    // False only when the axis-aligned box lies wholly outside one plane.
    bool Overlaps(const Vector3& center, const Vector3& extents) const {
        for (const Vector4& p : planes) {
            const float reach =
                std::abs(p.x) * extents.x + std::abs(p.y) * extents.y + std::abs(p.z) * extents.z;
            if (p.x * center.x + p.y * center.y + p.z * center.z + p.w + reach < 0.0f)
                return false;
        }
        return true;
    }
};

} // namespace engine
