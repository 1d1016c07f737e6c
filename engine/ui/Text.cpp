#include "engine/ui/Text.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UiRegistration.h"

namespace engine {

void Text::Describe(Fields<Text>& f) {
    f.Field("text", &Text::text);
    f.Field("color", &Text::color);
    f.Field("fontSize", &Text::fontSize);
}

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Text>("Text");
}

} // namespace engine
