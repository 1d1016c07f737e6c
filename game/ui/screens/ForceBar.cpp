#include "game/ui/screens/ForceBar.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void ForceBar::OnEnable() {
    running = true;
    phase_ = 0;
}

void ForceBar::Update() {
    if (!running || !handle || sweepSeconds <= 0)
        return;
    // Real time: the bar keeps moving whatever the game's time scale was left at.
    phase_ = std::fmod(phase_ + engine::Time::unscaledDeltaTime() / sweepSeconds, 2.0f);
    const float t = phase_ <= 1.0f ? phase_ : 2.0f - phase_;
    handle->anchoredPosition.x = t * (MaxPosition - MinPosition);
}

int ForceBar::GetValue() const {
    if (values.empty())
        return 1;
    const float width = MaxPosition - MinPosition;
    const float x = handle ? handle->anchoredPosition.x : 0.0f;
    const int count = static_cast<int>(values.size());
    if (!(width > 0) || !std::isfinite(x))
        return values.front();
    // A handle pushed past either end counts as the end segment instead of reading outside.
    int segment = static_cast<int>(std::floor(x / (width / static_cast<float>(count))));
    segment = std::clamp(segment, 0, count - 1);
    return values[static_cast<size_t>(segment)];
}

void ForceBar::Describe(engine::Fields<ForceBar>& f) {
    f.Field("handle", &ForceBar::handle);
    f.Field("MaxPosition", &ForceBar::MaxPosition);
    f.Field("MinPosition", &ForceBar::MinPosition);
    f.Field("values", &ForceBar::values);
    f.Field("sweepSeconds", &ForceBar::sweepSeconds);
}
