/*
 * Enters the game's UI component classes in the engine's component registry, each under a string
 * name. The function runs straight down with no branches, keeps no state of its own and leaves its
 * result in the registry the caller passes in. The type argument decides which class an entry
 * stands for, and the string is the name it is entered under.
 */
#include "game/ui/UiRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/UICanvasPopup.h"
#include "game/ui/UiController.h"
#include "game/ui/WaitingCanvas.h"
#include "game/ui/screens/DestroyGunButton.h"
#include "game/ui/screens/GiftBox.h"
#include "game/ui/screens/MoreGamePanel.h"
#include "game/ui/screens/ReplayButton.h"
#include "game/ui/screens/RewardOnlineButton.h"
#include "game/ui/screens/TutorialHand.h"
#include "game/ui/screens/UiRemainTimeToPlay.h"
#include "game/ui/screens/shop/ElementTabBottom.h"
#include "game/ui/screens/shop/TabContentSkin.h"
#include "game/ui/screens/shop/TabHat.h"
#include "game/ui/screens/shop/TabTopShopCharacter.h"

void RegisterGameUiComponents(engine::ComponentRegistry& r) {
    // The string is not derived from the type, and the compiler does not check that the two agree.
    // When a class is renamed, its string stays as it was until it is edited by hand.
    r.Register<PopupDialogCanvas>("PopupDialogCanvas");
    r.Register<WaitingCanvas>("WaitingCanvas");
    r.Register<UISetting>("UISetting");
    r.Register<PopupRateGame>("PopupRateGame");
    r.Register<UiController>("UiController");
    r.Register<UiTop>("UiTop");
    r.Register<UiMainLobby>("UiMainLobby");
    r.Register<UICanvas>("UICanvas");
    r.Register<UICanvasPopup>("UICanvasPopup");
    r.Register<UiWin>("UiWin");
    r.Register<UiLose>("UiLose");
    // This entry names the derived popup and not EndGameOfferPopup, whose fields come along
    // because the derived Describe calls the base one. CoinOfferPopup has no entry either: its
    // SourceLabel is pure virtual, so only a subclass can be created.
    r.Register<DestroyGunRewardPopup>("DestroyGunRewardPopup");
    r.Register<UIInGameReward>("UIInGameReward");
    r.Register<ForceBar>("ForceBar");
    r.Register<UIIdleReward>("UIIdleReward");
    r.Register<GiftBox>("GiftBox");
    r.Register<RewardOnlineButton>("RewardOnlineButton");
    r.Register<OfflineRewardPopup>("OfflineRewardPopup");
    r.Register<OnlineRewardPopup>("OnlineRewardPopup");
    r.Register<ShopCharacter>("ShopCharacter");
    r.Register<TabTopShopCharacter>("TabTopShopCharacter");
    r.Register<TabHat>("TabHat");
    r.Register<TabContentSkin>("TabContentSkin");
    r.Register<ItemHat>("ItemHat");
    r.Register<ItemSkin>("ItemSkin");
    r.Register<ElementTabBottom>("ElementTabBottom");
    r.Register<UiRoom>("UiRoom");
    r.Register<UIItem>("UIItem");
    r.Register<UIScope>("UIScope");
    r.Register<ReplayButton>("ReplayButton");
    r.Register<TutorialHand>("TutorialHand");
    r.Register<PopupRewardEndGame>("PopupRewardEndGame");
    r.Register<DestroyGunButton>("DestroyGunButton");
    r.Register<UiRemainTimeToPlay>("UiRemainTimeToPlay");
    r.Register<MoreGamePanel>("MoreGamePanel");
}
