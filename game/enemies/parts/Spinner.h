#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// Turns its object steadily about each axis.
class Spinner : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Spinner>& f);

    engine::Vector3 rotationSpeed{0.0f, 120.0f, 0.0f}; // degrees per second per axis
    engine::Vector3 lastEulerAngles;                   // taken on enabling, then advanced

    void OnEnable() override;

private:
    void Update() override;
};
