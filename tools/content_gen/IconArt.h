#pragma once

#include <string>

#include "tools/content_gen/Canvas.h"

// The game's icons, painted from primitives: soft rounded shapes, flat colours, a dark rim and
// a drop shadow. Each function paints one icon onto a fresh canvas.
class IconArt {
public:
    static constexpr int kIconSize = 128;

    static Canvas Coin();
    static Canvas Key(bool owned);
    // Weapon skin `skin` (0 is the starting rifle).
    static Canvas Weapon(int skin);
    // Bullet skin `skin` (0 is the starting brass round).
    static Canvas Bullet(int skin);
    // The destroy guns by name: "Cannon", "Bazooka", "Plasma", "B52".
    static Canvas DestroyGun(const std::string& name);
    // The warning popup's monster of kind `index` (0 to 15).
    static Canvas Monster(int index);
    static Canvas Emoji(bool happy, int variant);
    // House item `item` at `level`; `levels` is the item's level count.
    static Canvas HouseItem(int item, int level, int levels);
    // The scope's lens: a reticle inside a circle, dark to the square's edges (the scope overlay
    // shows it as a square across the screen, with dark bars above and below).
    static Canvas ScopeLens();
    // The tutorial's pointing hand.
    static Canvas Hand();
    // The house card background: 0 coin offer, 1 video offer.
    static Canvas Card(int kind);
};
