/*
 * Shows a countdown on a text label and makes its end noticeable. SetLayout takes the seconds left
 * and rewrites the label; near the end it also calls RunFxOverTime, which leaves the text red
 * until ActiveUI paints it white again.
 */
#include "game/ui/screens/UiRemainTimeToPlay.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/tween/TransformTweens.h"
#include "game/audio/SoundManager.h"
#include "game/data/Helper.h"

void UiRemainTimeToPlay::ActiveUI(bool isActive) {
    gameObject().SetActive(isActive);
    if (txtTime)
        txtTime->color = engine::Color(1, 1, 1, 1);
}

void UiRemainTimeToPlay::SetLayout(float time) {
    timeRemain = std::max(time, 0.0f);
    const int whole = static_cast<int>(std::lround(timeRemain));
    const std::string text = Helper::FormatTime(whole / 60, whole % 60, false);
    // The new text is compared before it is stored, so the effect runs once per displayed second,
    // not on every call. Rounding matters too: 5.2 and 4.8 both show 5 seconds, so a steady
    // countdown first fires just under 4.5, when the label changes to 4.
    if (timeRemain < 5 && txtTime && txtTime->text != text)
        RunFxOverTime();
    if (txtTime)
        txtTime->text = text;
}

void UiRemainTimeToPlay::RunFxOverTime() {
    if (!txtTime)
        return;
    txtTime->color = engine::Color(1, 0, 0, 1);
    engine::TransformTweens::PunchScale(txtTime->transform(), engine::Vector3(1.2f, 1.2f, 1.2f), 0.2f, 5,
                                        1.0f);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundOverTime();
}

void UiRemainTimeToPlay::Describe(engine::Fields<UiRemainTimeToPlay>& f) {
    f.Field("txtTime", &UiRemainTimeToPlay::txtTime);
    f.Field("imgTimeRunner", &UiRemainTimeToPlay::imgTimeRunner);
    f.Field("timeRemain", &UiRemainTimeToPlay::timeRemain);
}
