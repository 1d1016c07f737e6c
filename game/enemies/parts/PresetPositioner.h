#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Puts its object back at a stored pose (local or world) each time it is enabled.
class PresetPositioner : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PresetPositioner>& f);

    engine::Vector3 presetPosition;
    engine::Quaternion presetRotation;
    engine::Vector3 presetScale;
    bool canSet = false;
    bool isLocally = true;

    void OnEnable() override;
    // Puts the stored pose back: position and rotation local or world by isLocally, scale local.
    void ResetPosition();
    // Stores the current pose, read the same way.
    void SetPosition();
};
