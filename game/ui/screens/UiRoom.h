#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UICanvas.h"
#include "game/ui/screens/UIItem.h"

class TweenCam;

// The room screen: the house shown in 3D with the camera flying in, one card per item along the
// bottom, and a way back to the lobby.
class UiRoom : public UICanvas {
public:
    static void Describe(engine::Fields<UiRoom>& f);

    engine::Ref<engine::Button> btnBack;
    std::vector<engine::Ref<::UIItem>> UIItems; // by item id
    engine::Ref<engine::GameObject> OrthoCam;
    engine::Ref<::TweenCam> LobbyCam;

    void Awake() override;
    void Show(bool _isShown, bool isHideMain) override;
    void OnClickBtnBack();
    // Escape or the back key leaves the room the way the back button does.
    void OnBackPressed() override { OnClickBtnBack(); }

private:
    void Refresh();
    bool wired_ = false;
};
