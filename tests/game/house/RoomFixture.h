/*
 * Runs the room tests on one game per test, owned by the fixture, and reaches its parts through
 * short accessors. The accessors look their objects up anew on each call and keep no copies, so
 * they show the state left by the step before.
 */
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "game/house/HouseSystem.h"
#include "game/ui/UiController.h"
#include "game/ui/screens/UIItem.h"
#include "game/ui/screens/UiRoom.h"
#include "tests/game/combat/player/AimGame.h"

// The shipped game headless in its lobby, with the room screen and the house it opens.
class RoomTest : public ::testing::Test {
protected:
    UiController& ui() { return *g.gm().UiController(); }
    UiRoom& room() { return *ui().UiRoom; }
    HouseSystem& house() { return *g.gm().House(); }
    const HouseSystemTexture& icons() { return *house().houseSystemUI.get(); }
    // The id indexes the card list directly with no check here, so it runs from 0 to items() - 1.
    UIItem& card(int id) { return *room().UIItems[static_cast<std::size_t>(id)]; }
    int items() { return static_cast<int>(house().ItemRooms.size()); }
    int levels(int id) { return icons().LevelCount(id); }
    std::string icon(int id, int level) {
        return icons().itemTextures[static_cast<std::size_t>(id)][static_cast<std::size_t>(level)].id();
    }
    std::string shownIcon(int id) { return card(id).icon->sprite.id(); }
    bool coinOffer(int id) { return card(id).coinBtn->activeSelf(); }
    bool videoOffer(int id) { return card(id).videoBtn->activeSelf(); }
    // An item never saved reads as 0, the same as one saved at level 0.
    int stored(int id) { return engine::Application::prefs().GetInt("ItemRoom" + std::to_string(id), 0); }
    void Open() {
        ui().OpenRoomPopup();
        g.Run(2); // the house starts with its first frame
    }

    AimGame g;
};
