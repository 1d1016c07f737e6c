/*
 * Publishes the light's colour and intensity as named fields, and lists the light in the current
 * render registry while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/content/Fields.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void Light::Describe(Fields<Light>& f) {
    f.Field("color", &Light::color);
    f.Field("intensity", &Light::intensity);
}

void Light::OnEnable() {
    RenderRegistry::Current().lights.Add(this);
}

void Light::OnDisable() {
    RenderRegistry::Current().lights.Remove(this);
}

} // namespace engine
