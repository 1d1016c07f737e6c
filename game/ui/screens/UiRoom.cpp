/*
 * Opens and closes the room view by switching whole groups of objects. Show(true) hides the top
 * strip and, if asked, the lobby, then turns on the house and its camera and fills the cards. An
 * upgrade event from a card goes to the house first and then to Refresh, which redraws the cards.
 * Show(false) puts away the house and this canvas but not the lobby or the strip, so
 * OnClickBtnBack brings those back itself.
 */
#include "game/ui/screens/UiRoom.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "game/house/HouseSystem.h"
#include "game/house/TweenCam.h"
#include "game/ui/GameFlowApi.h"
#include "game/ui/UiController.h"

namespace {
// Looked up on each use instead of being kept, and null while there is no current flow, so callers
// test the result.
HouseSystem* House() {
    GameFlowApi* flow = GameFlowApi::Current();
    return flow ? flow->House() : nullptr;
}
UiController* Controller() {
    GameFlowApi* flow = GameFlowApi::Current();
    return flow ? flow->UiController() : nullptr;
}
} // namespace

void UiRoom::Awake() {
    if (!btnBack)
        return;
    engine::Ref<UiRoom> self(this);
    btnBack->onClick.AddListener([self] {
        if (self)
            self->OnClickBtnBack();
    });
}

void UiRoom::Show(bool _isShown, bool isHideMain) {
    HouseSystem* house = House();
    if (!_isShown) {
        if (OrthoCam)
            OrthoCam->SetActive(true);
        if (house)
            house->gameObject().SetActive(false);
        UICanvas::Show(false, isHideMain);
        return;
    }
    engine::Debug::Log("isShow");
    if (UiController* ui = Controller()) {
        if (ui->UiTop)
            ui->UiTop->gameObject().SetActive(false);
        // The room fills the screen: the lobby's buttons would show through the room view.
        if (isHideMain && ui->UiMainLobby)
            ui->UiMainLobby->Show(false, true);
    }
    if (house)
        house->gameObject().SetActive(true);
    if (LobbyCam) {
        LobbyCam->gameObject().SetActive(true);
        LobbyCam->StartTween();
    }
    if (OrthoCam)
        OrthoCam->SetActive(true);
    for (std::size_t i = 0; i < UIItems.size(); ++i) {
        UIItem* card = UIItems[i].get();
        if (!card)
            continue;
        // The position in UIItems is the item id: the third card is set up as item 2. Reordering
        // the list changes which item each card stands for.
        card->Init(static_cast<int32_t>(i));
        // Init runs on every opening, but the listeners are added on the first one only. Added
        // again, they would pile up, and one upgrade event on the second opening would reach the
        // house twice.
        if (wired_)
            continue;
        // The house raises the item before the cards are drawn again from the new level.
        if (house) {
            engine::Ref<HouseSystem> h(house);
            card->EventUpgradeItem.AddListener([h](int32_t id) {
                if (h)
                    h->OnEventUpgradeItem(id);
            });
        }
        engine::Ref<UiRoom> self(this);
        card->EventUpgradeItem.AddListener([self](int32_t) {
            if (self)
                self->Refresh();
        });
    }
    wired_ = true;
    UICanvas::Show(true, isHideMain);
}

void UiRoom::Refresh() {
    for (std::size_t i = 0; i < UIItems.size(); ++i)
        if (UIItem* card = UIItems[i].get())
            card->Init(static_cast<int32_t>(i));
}

// The back key comes here as well. The lobby and the top strip are switched on before the room is
// hidden.
void UiRoom::OnClickBtnBack() {
    if (UiController* ui = Controller()) {
        if (ui->UiMainLobby)
            ui->UiMainLobby->Show(true, true);
        if (ui->UiTop)
            ui->UiTop->gameObject().SetActive(true);
    }
    Show(false, true);
}

void UiRoom::Describe(engine::Fields<UiRoom>& f) {
    // The base canvas fields are described first, then the room's own. The wired_ flag is left out
    // because it belongs to the running screen, not to its content.
    UICanvas::Describe(f);
    f.Field("btnBack", &UiRoom::btnBack);
    f.Field("UIItems", &UiRoom::UIItems);
    f.Field("OrthoCam", &UiRoom::OrthoCam);
    f.Field("LobbyCam", &UiRoom::LobbyCam);
}
