#pragma once

#include "engine/content/FieldsFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

// The scene's sun: a directional light shining along its transform's forward. The renderer
// uses the first enabled one it finds; without one it lights from a fixed default.
class Light : public Behaviour {
public:
    static void Describe(Fields<Light>& f);
    void OnEnable() override;
    void OnDisable() override;

    Color color = Color::white();
    float intensity = 1.0f;
};

} // namespace engine
