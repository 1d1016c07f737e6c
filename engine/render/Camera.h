#pragma once

#include "engine/content/FieldsFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view into the scene. Cameras draw in ascending `depth`; each draws the renderers whose
// layer bit is in `cullingMask`, into `rect` (normalised to the game viewport).
class Camera : public Behaviour {
public:
    static void Describe(Fields<Camera>& f);
    void OnEnable() override;
    void OnDisable() override;

    bool orthographic = false;
    float fieldOfView = 60.0f; // vertical, degrees
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    int cullingMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    Rect rect{0, 0, 1, 1};

    Matrix4x4 projectionMatrix(float aspect) const;
    // World to view space, looking down -Z as GL expects (the engine's +Z forward flipped).
    Matrix4x4 worldToCameraMatrix() const;
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }
};

} // namespace engine
