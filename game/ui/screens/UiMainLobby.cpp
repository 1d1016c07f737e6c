#include "game/ui/screens/UiMainLobby.h"

#include <chrono>

#include "engine/content/Fields.h"
#include "engine/core/TextFormat.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/house/HouseSystem.h"
#include "game/ui/GameFlowApi.h"

// The button answers from the frame the lobby first shows, before the screen's own Start.
void UiMainLobby::Awake() {
    if (btnHide)
        btnHide->onClick.AddListener([this] { OnClickBtnPlay(); });
}

void UiMainLobby::Start() { Init(); }

void UiMainLobby::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    if (_isShown)
        Init();
    else
        SetPlayButtonActive(false);
}

void UiMainLobby::Init() {
    GameFlowApi* flow = GameFlowApi::Current();
    PlayerDataManager* data = flow ? flow->PlayerDataManager() : nullptr;
    if (data && txtCurentLevel)
        txtCurentLevel->text = engine::Format("关卡 {0}", data->GetDataLevel().displayLevel);
}

void UiMainLobby::ShowUpgradeReward(bool isShow, bool hasReward) {
    upgradeTutorialShown = isShow;
    upgradeArrowShown = hasReward;
    if (OverlayImg)
        OverlayImg->SetActive(isShow);
    if (TutIcon)
        TutIcon->SetActive(isShow);
    if (AnimationDown)
        AnimationDown->SetActive(hasReward);
}

void UiMainLobby::OnClickBtnPlay() {
    GameFlowApi* flow = GameFlowApi::Current();
    // A level scene still loading has no level manager yet: the tap is ignored.
    if (!flow || !flow->IsLevelManagerLoaded())
        return;
    if (HouseSystem* house = flow->House())
        house->gameObject().SetActive(false);
    flow->StartCurrentLevel();
    Show(false, true);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
}

bool UiMainLobby::IsShowGift(float rewardTime) {
    GameFlowApi* flow = GameFlowApi::Current();
    PlayerDataManager* data = flow ? flow->PlayerDataManager() : nullptr;
    if (!data || !engine::Application::HasContext())
        return false;
    const auto now = engine::Application::clock().Now();
    const std::string nowText = engine::Clock::FormatLocal(now);
    // An unreadable stored time starts the timer again rather than offering a gift at once.
    const auto stored = engine::Clock::ParseLocal(data->GetTimeLoginOpenGift());
    if (!stored) {
        isFistOpen = true;
        data->SetTimeLoginOpenGift(nowText);
        return false;
    }
    const double elapsed = std::chrono::duration<double>(now - *stored).count();
    if (rewardTime - elapsed <= 0) {
        data->SetTimeLoginOpenGift(nowText);
        return true;
    }
    return false;
}

void UiMainLobby::SetPlayButtonActive(bool active) {
    if (btnHide)
        btnHide->gameObject().SetActive(active);
}

void UiMainLobby::Describe(engine::Fields<UiMainLobby>& f) {
    UICanvas::Describe(f);
    f.Field("btnHide", &UiMainLobby::btnHide);
    f.Field("txtCurentLevel", &UiMainLobby::txtCurentLevel);
    f.Field("AnimationDown", &UiMainLobby::AnimationDown);
    f.Field("TutIcon", &UiMainLobby::TutIcon);
    f.Field("OverlayImg", &UiMainLobby::OverlayImg);
}
