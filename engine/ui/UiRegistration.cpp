/*
 * Registers the UI component types under the names content uses. Those strings are a contract with
 * content files: changing one breaks content that still uses the old name. Graphic has no entry;
 * RawImage and Text describe its fields with theirs.
 */
#include "engine/ui/UiRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRectPaging.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<Image>("Image");
    registry.Register<RawImage>("RawImage");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<ScrollRectPaging>("ScrollRectPaging");
}

} // namespace engine
