#pragma once

#include "engine/content/FieldsFwd.h"

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/MeshRenderer.h"

// Scrolls the texture of one material at a steady speed.
class AutoScrollUV : public engine::Behaviour {
public:
    static void Describe(engine::Fields<AutoScrollUV>& f);

    int targetMaterialSlot = 0;
    std::string propertyName = "_MainTex";
    engine::Vector2 scrollSpeed; // texture units per second

    // Taken when the scene starts.
    engine::Ref<engine::MeshRenderer> rend;
    engine::Vector2 offset;

    void Start() override;

private:
    void Update() override;
};
