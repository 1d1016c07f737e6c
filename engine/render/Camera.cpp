/*
 * Registers enabled cameras with the current RenderRegistry and turns their settings into
 * projection and view matrices. Both matrices are computed from the current fields and transform
 * on each call, so nothing has to be refreshed after a change.
 */
#include "engine/render/Camera.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void Camera::OnEnable() {
    RenderRegistry::Current().cameras.Add(this);
}

void Camera::OnDisable() {
    RenderRegistry::Current().cameras.Remove(this);
}

void Camera::Describe(Fields<Camera>& f) {
    f.Field("orthographic", &Camera::orthographic);
    f.Field("fieldOfView", &Camera::fieldOfView);
    f.Field("orthographicSize", &Camera::orthographicSize);
    f.Field("nearClipPlane", &Camera::nearClipPlane);
    f.Field("farClipPlane", &Camera::farClipPlane);
    f.Field("depth", &Camera::depth);
    f.Field("cullingMask", &Camera::cullingMask);
    f.Enum("clearFlags", &Camera::clearFlags,
           {{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}});
    f.Field("backgroundColor", &Camera::backgroundColor);
    f.Field("rect", &Camera::rect);
}

Matrix4x4 Camera::projectionMatrix(float aspect) const {
    // Unusable values are replaced so the matrix can be built: a near plane of 0 becomes 0.01, and
    // a far plane not beyond the near one moves to one unit past it.
    if (aspect <= 0.0f)
        aspect = 1.0f;
    const float zNear = nearClipPlane > 0.0f ? nearClipPlane : 0.01f;
    const float zFar = farClipPlane > zNear ? farClipPlane : zNear + 1.0f;
    if (orthographic) {
        // Half the visible height: size 5 at aspect 1.6 spans 10 units high and 16 wide.
        const float h = orthographicSize;
        return Matrix4x4::Ortho(-h * aspect, h * aspect, -h, h, zNear, zFar);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect, zNear, zFar);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Scale is left out: a scaled camera parent should not squash the view.
    const Matrix4x4 world = Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one());
    // The flip comes after the inverse: a point 5 units ahead of the camera ends at z = -5.
    return Matrix4x4::Scale({1, 1, -1}) * world.inverse();
}

} // namespace engine
