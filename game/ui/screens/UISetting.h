#pragma once

#include "engine/content/FieldsFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/DesktopSettings.h"
#include "game/ui/UICanvas.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

// The settings screen: music, sound effects and vibration switches, the rate button, and the
// desktop's own settings (window, vsync, frame cap, aim sensitivity, pause on focus loss) with a
// page of the controls. Time stands still while it is open.
class UISetting : public UICanvas {
public:
    static void Describe(engine::Fields<UISetting>& f);

    engine::Ref<engine::Button> btnMusic, btnSound, vibrateBtn, btnRateUs, backBtn;
    engine::Ref<engine::Image> btnMusicOn, btnMusicOff;
    engine::Ref<engine::Image> btnSoundOn, btnSoundOff;
    engine::Ref<engine::Image> vibrateOnBtn, vibrateOffBtn;

    // Desktop rows: a button that flips or steps the value and the text showing it.
    engine::Ref<engine::Button> btnFullscreen, btnVsync, btnFocusPause;
    engine::Ref<engine::Text> txtFullscreen, txtVsync, txtFocusPause;
    engine::Ref<engine::Button> btnCapDown, btnCapUp, btnAimDown, btnAimUp;
    engine::Ref<engine::Text> txtCap, txtAim;
    engine::Ref<engine::Button> btnControls, btnControlsBack;
    engine::Ref<engine::GameObject> controlsPage;

    void Awake() override;
    void OnBackPressed() override;

    void Open();
    void Close();
    void RestoreSettings();
    void ToggleMusic();
    void ToggleSound();
    void ToggleVibration();
    void Rate();

    void ToggleFullscreen();
    void ToggleVsync();
    void TogglePauseOnFocusLoss();
    // One step along the offered frame caps (30 .. 240) or aim sensitivities (0.25 .. 4).
    void StepFrameCap(int direction);
    void StepAimSensitivity(int direction);
    void ShowControls(bool show);
    bool IsControlsShown() const;

private:
    void Change(void (*edit)(engine::DesktopSettings&, int), int arg);
    void ShowDesktopValues();
};
