#pragma once

#include "engine/content/FieldsFwd.h"

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

// Bounces a float property of one material between two bounds, a step every frame.
class MaterialValueModifier : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MaterialValueModifier>& f);

    int targetMaterialSlot = 0;
    std::string propertyName = "_MainTex";
    float valueMin = 0.0f;
    float valueMax = 0.0f;
    float speed = 0.1f; // per frame, not per second

    // Taken when the scene starts.
    engine::Ref<engine::MeshRenderer> rend;
    float value = 0.0f;

    void Start() override;

private:
    void Update() override;
};
