/*
 * Registers the light's colour and intensity by name as its described fields.
 */
#include "engine/render/Light.h"

#include "engine/content/Fields.h"

namespace engine {

void Light::Describe(Fields<Light>& f) {
    f.Field("color", &Light::color);
    f.Field("intensity", &Light::intensity);
}

} // namespace engine
