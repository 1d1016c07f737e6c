/*
 * Swaps a page dot's sprite depending on whether it stands for the current page.
 */
#include "game/ui/screens/shop/ElementTabBottom.h"

#include "engine/content/Fields.h"

void ElementTabBottom::SetCurrent(bool current) {
    const std::size_t index = current ? 0 : 1;
    // A list too short for the index leaves the sprite unchanged.
    if (imgIcon && index < listSprTab.size())
        imgIcon->sprite = listSprTab[index];
}

void ElementTabBottom::Describe(engine::Fields<ElementTabBottom>& f) {
    f.Field("imgIcon", &ElementTabBottom::imgIcon);
    f.Field("listSprTab", &ElementTabBottom::listSprTab);
}
