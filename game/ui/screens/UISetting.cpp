/*
 * Drives the settings screen from two stores: music, sound and vibration live in the player's
 * save, while window, frame and aim values live in the application's desktop settings. Awake ties
 * the buttons to the methods. The three save switches redraw their own pair of pictures and write
 * the save, whereas the desktop rows all go through Change and are redrawn together by
 * ShowDesktopValues. Open pauses the game flow and Close resumes it, so the two have to be called
 * in pairs.
 */
#include "game/ui/screens/UISetting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/GameFlowApi.h"

namespace {

// Must stay in ascending order, because NextCap takes the first match from either end.
constexpr std::array<int, 6> kFrameCaps{30, 60, 90, 120, 144, 240};
constexpr float kAimStep = 0.25f;

void Click() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
}

// Exactly one picture of a pair is active at a time, provided both are set.
void ShowPair(engine::Image* on, engine::Image* off, bool isOn) {
    if (on)
        on->gameObject().SetActive(isOn);
    if (off)
        off->gameObject().SetActive(!isOn);
}

// The action is a plain function pointer, so the lambdas passed in cannot capture anything and get
// the screen as their argument. The Ref is tested at the tap, and a button that is not set is
// skipped.
void Bind(const engine::Ref<engine::Button>& button, UISetting* screen, void (*action)(UISetting&)) {
    if (!button)
        return;
    engine::Ref<UISetting> self(screen);
    button->onClick.AddListener([self, action] {
        if (self)
            action(*self);
    });
}

const char* OnOff(bool on) {
    return on ? "开" : "关";
}

void SetText(engine::Text* text, const std::string& value) {
    if (text)
        text->text = value;
}

// Finds the nearest offered cap strictly beyond the current one, so a value outside the list works
// too: 100 goes up to 120 and down to 90. At the ends it stays put, 240 up giving 240 and 30 down
// giving 30. A direction of 0 counts as down.
int NextCap(int current, int direction) {
    if (direction > 0) {
        for (int cap : kFrameCaps)
            if (cap > current)
                return cap;
        return kFrameCaps.back();
    }
    for (auto it = kFrameCaps.rbegin(); it != kFrameCaps.rend(); ++it)
        if (*it < current)
            return *it;
    return kFrameCaps.front();
}

} // namespace

void UISetting::Describe(engine::Fields<UISetting>& f) {
    UICanvas::Describe(f);
    f.Field("btnMusic", &UISetting::btnMusic);
    f.Field("btnSound", &UISetting::btnSound);
    f.Field("vibrateBtn", &UISetting::vibrateBtn);
    f.Field("btnRateUs", &UISetting::btnRateUs);
    f.Field("backBtn", &UISetting::backBtn);
    f.Field("btnMusicOn", &UISetting::btnMusicOn);
    f.Field("btnMusicOff", &UISetting::btnMusicOff);
    f.Field("btnSoundOn", &UISetting::btnSoundOn);
    f.Field("btnSoundOff", &UISetting::btnSoundOff);
    f.Field("vibrateOnBtn", &UISetting::vibrateOnBtn);
    f.Field("vibrateOffBtn", &UISetting::vibrateOffBtn);
    f.Field("btnFullscreen", &UISetting::btnFullscreen);
    f.Field("btnVsync", &UISetting::btnVsync);
    f.Field("btnFocusPause", &UISetting::btnFocusPause);
    f.Field("txtFullscreen", &UISetting::txtFullscreen);
    f.Field("txtVsync", &UISetting::txtVsync);
    f.Field("txtFocusPause", &UISetting::txtFocusPause);
    f.Field("btnCapDown", &UISetting::btnCapDown);
    f.Field("btnCapUp", &UISetting::btnCapUp);
    f.Field("btnAimDown", &UISetting::btnAimDown);
    f.Field("btnAimUp", &UISetting::btnAimUp);
    f.Field("txtCap", &UISetting::txtCap);
    f.Field("txtAim", &UISetting::txtAim);
    f.Field("btnControls", &UISetting::btnControls);
    f.Field("btnControlsBack", &UISetting::btnControlsBack);
    f.Field("controlsPage", &UISetting::controlsPage);
}

void UISetting::Awake() {
    Bind(btnMusic, this, [](UISetting& s) { s.ToggleMusic(); });
    Bind(btnSound, this, [](UISetting& s) { s.ToggleSound(); });
    Bind(vibrateBtn, this, [](UISetting& s) { s.ToggleVibration(); });
    Bind(btnRateUs, this, [](UISetting& s) { s.Rate(); });
    Bind(backBtn, this, [](UISetting& s) { s.Close(); });
    Bind(btnFullscreen, this, [](UISetting& s) { s.ToggleFullscreen(); });
    Bind(btnVsync, this, [](UISetting& s) { s.ToggleVsync(); });
    Bind(btnFocusPause, this, [](UISetting& s) { s.TogglePauseOnFocusLoss(); });
    Bind(btnCapDown, this, [](UISetting& s) { s.StepFrameCap(-1); });
    Bind(btnCapUp, this, [](UISetting& s) { s.StepFrameCap(1); });
    Bind(btnAimDown, this, [](UISetting& s) { s.StepAimSensitivity(-1); });
    Bind(btnAimUp, this, [](UISetting& s) { s.StepAimSensitivity(1); });
    Bind(btnControls, this, [](UISetting& s) { s.ShowControls(true); });
    Bind(btnControlsBack, this, [](UISetting& s) { s.ShowControls(false); });
    RestoreSettings();
}

// Back leaves the controls page first and closes the screen only from the main page.
void UISetting::OnBackPressed() {
    if (IsControlsShown())
        ShowControls(false);
    else
        Close();
}

void UISetting::Open() {
    Show(true, true);
    // Close leaves the controls page as it is, so a screen closed from that page would otherwise
    // open on it again.
    ShowControls(false);
    RestoreSettings();
    if (GameFlowApi* flow = GameFlowApi::Current())
        flow->Pause();
    Click();
}

void UISetting::Close() {
    Show(false, true);
    if (GameFlowApi* flow = GameFlowApi::Current())
        flow->Resume();
    Click();
}

// Without a save the three switches keep the look they have; the desktop rows are filled in
// regardless, as they do not depend on it.
void UISetting::RestoreSettings() {
    if (PlayerDataManager* data = GameFlowApi::CurrentData()) {
        ShowPair(btnMusicOn.get(), btnMusicOff.get(), data->GetMusicSetting());
        ShowPair(btnSoundOn.get(), btnSoundOff.get(), data->GetSoundSetting());
        ShowPair(vibrateOnBtn.get(), vibrateOffBtn.get(), data->GetVibrationSetting());
    }
    ShowDesktopValues();
}

void UISetting::ToggleMusic() {
    PlayerDataManager* data = GameFlowApi::CurrentData();
    if (!data)
        return;
    // The state comes from the save and not from the pictures, so a picture that is out of step is
    // put right by the next tap.
    const bool isOn = data->GetMusicSetting();
    ShowPair(btnMusicOn.get(), btnMusicOff.get(), !isOn);
    data->SetMusicSetting(!isOn);
    Click();
    // The saved value alone does not reach the sound manager here, so it is told separately; the
    // same holds for the effects in ToggleSound.
    if (SoundManager* sound = SoundManager::Instance())
        sound->SettingMusic(!isOn);
}

void UISetting::ToggleSound() {
    PlayerDataManager* data = GameFlowApi::CurrentData();
    if (!data)
        return;
    const bool isOn = data->GetSoundSetting();
    ShowPair(btnSoundOn.get(), btnSoundOff.get(), !isOn);
    data->SetSoundSetting(!isOn);
    Click();
    if (SoundManager* sound = SoundManager::Instance())
        sound->SettingFxSound(!isOn);
}

void UISetting::ToggleVibration() {
    PlayerDataManager* data = GameFlowApi::CurrentData();
    if (!data)
        return;
    // Unlike music and sound, there is no manager to tell: the new value is only saved.
    const bool isOn = data->GetVibrationSetting();
    ShowPair(vibrateOnBtn.get(), vibrateOffBtn.get(), !isOn);
    data->SetVibrationSetting(!isOn);
    Click();
}

void UISetting::Rate() {
    // The desktop's store page is the web page of the build settings.
    engine::Application::OpenURL(engine::Application::StorePageUrl());
}

// Works on a copy of the settings: read, edit, hand back, redraw. The edit is a function pointer
// without captures, which is why a step's direction travels through arg; the switches pass 0 and
// ignore it.
void UISetting::Change(void (*edit)(engine::DesktopSettings&, int), int arg) {
    engine::DesktopSettings settings = engine::Application::Settings();
    edit(settings, arg);
    std::string error;
    // A failure is only logged. The rows are redrawn either way from what the application then
    // holds, not from the local copy.
    if (!engine::Application::ChangeSettings(settings, &error))
        engine::Debug::EngineError("settings: " + error + " (the change holds until the game closes)");
    ShowDesktopValues();
    Click();
}

void UISetting::ToggleFullscreen() {
    Change([](engine::DesktopSettings& s, int) { s.fullscreen = !s.fullscreen; }, 0);
}

void UISetting::ToggleVsync() {
    Change([](engine::DesktopSettings& s, int) { s.vsync = !s.vsync; }, 0);
}

void UISetting::TogglePauseOnFocusLoss() {
    Change([](engine::DesktopSettings& s, int) { s.pauseOnFocusLoss = !s.pauseOnFocusLoss; }, 0);
}

void UISetting::StepFrameCap(int direction) {
    Change([](engine::DesktopSettings& s, int d) { s.frameCap = NextCap(s.frameCap, d); }, direction);
}

void UISetting::StepAimSensitivity(int direction) {
    Change(
        [](engine::DesktopSettings& s, int d) {
            // Dividing by 0.25 counts in steps, and rounding snaps a value that lies off the grid
            // onto it: 1.1 is 4.4 steps, one up is 5.4, rounded to 5, which gives 1.25. The clamp
            // then holds the ends, so 4 stepped up gives 4.25 and comes back to 4.
            const float stepped = std::round(s.aimSensitivity / kAimStep + static_cast<float>(d)) * kAimStep;
            s.aimSensitivity = std::clamp(stepped, engine::DesktopSettings::kMinAimSensitivity,
                                          engine::DesktopSettings::kMaxAimSensitivity);
        },
        direction);
}

void UISetting::ShowControls(bool show) {
    if (engine::GameObject* page = controlsPage.get())
        page->SetActive(show);
}

// A page that is not set counts as not shown, so Back then closes the screen.
bool UISetting::IsControlsShown() const {
    return controlsPage && controlsPage->activeSelf();
}

void UISetting::ShowDesktopValues() {
    const engine::DesktopSettings s = engine::Application::Settings();
    SetText(txtFullscreen.get(), s.fullscreen ? "全屏" : "窗口");
    SetText(txtVsync.get(), OnOff(s.vsync));
    SetText(txtFocusPause.get(), OnOff(s.pauseOnFocusLoss));
    SetText(txtCap.get(), std::to_string(s.frameCap));
    // Room enough for the clamped range, where "4.00" needs five characters with its terminator;
    // snprintf would cut a longer text short rather than run over.
    char aim[16];
    std::snprintf(aim, sizeof aim, "%.2f", static_cast<double>(s.aimSensitivity));
    SetText(txtAim.get(), aim);
}
