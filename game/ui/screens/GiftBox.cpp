/*
 * Works out how long the gift still has to wait and shows the result on the button. Every Update
 * recomputes the remaining time from the saved gift count and the saved time of the last gift, so
 * no countdown is stored that could drift. Remaining keeps the parsed time between calls, and
 * SetReady switches the visuals and advances the wobble, which is why it has to run each frame and
 * not only on a change.
 */
#include "game/ui/screens/GiftBox.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Helper.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/GameFlowApi.h"

void GiftBox::Start() {
    // Start overwrites whatever value the field held before.
    maxNumberGet = 12;
}

// Five more minutes per gift taken, an hour once past the last step.
double GiftBox::Wait(PlayerDataManager& data) const {
    // After 3 gifts the wait is 900 seconds, after 12 it is 3600, and from 13 on it stays at 3600.
    // With none taken it is 0, so the first gift is ready at once.
    const int taken = data.GetNumberTakeIdleReward();
    return taken <= maxNumberGet ? taken * 300.0 : 3600.0;
}

double GiftBox::Remaining() const {
    PlayerDataManager* data = GameFlowApi::CurrentData();
    // With no data or no application context there is no wait to measure, and the gift counts as
    // ready.
    if (!data || !engine::Application::HasContext())
        return 0;
    const double wait = Wait(*data);
    // The text is parsed again only when it differs from the cached one; an empty text is parsed
    // on every call.
    if (const std::string text = data->GetLastTimeTakeReward(); text != lastText_ || lastText_.empty()) {
        lastText_ = text;
        last_ = engine::Clock::ParseLocal(text);
    }
    // No readable time of the last gift: the gift is ready.
    if (!last_)
        return 0;
    // With a wait of 900 and 300 seconds gone, 600 remain. If the clock is 300 seconds behind the
    // saved time, the sum gives 1200 and is cut to 900.
    const double elapsed = std::chrono::duration<double>(engine::Application::clock().Now() - *last_).count();
    // A clock set back never makes the wait longer than a full one.
    return std::clamp(wait - elapsed, 0.0, wait);
}

void GiftBox::Update() {
    if (PlayerDataManager* data = GameFlowApi::CurrentData())
        timeOver = static_cast<float>(Wait(*data));
    const double remaining = Remaining();
    SetReady(remaining <= 0);
    if (remaining > 0 && txtCooldown) {
        // Fractions are dropped: 754.9 seconds becomes 754, shown as 12 minutes and 34 seconds.
        const int whole = static_cast<int>(remaining);
        txtCooldown->text = Helper::FormatTimeMerge((whole / 60) % 60, whole % 60, true);
    }
}

void GiftBox::SetReady(bool ready) {
    if (thisBtn)
        thisBtn->SetInteractable(ready);
    if (timeBox) {
        if (engine::Transform* c = timeBox->childCount() > 0 ? timeBox->GetChild(0) : nullptr)
            c->gameObject().SetActive(ready);
        if (engine::Transform* c = timeBox->childCount() > 1 ? timeBox->GetChild(1) : nullptr)
            c->gameObject().SetActive(!ready);
    }
    if (glowObj)
        glowObj->SetActive(ready);
    if (notiImg)
        notiImg->SetActive(ready);
    if (giftImg) {
        giftImg->color.a = ready ? 1.0f : 0.7f;
        engine::Transform& t = giftImg->transform();
        if (ready) {
            wobble_ += engine::Time::unscaledDeltaTime();
            // One full swing takes wobbleSeconds: at 0.8 seconds and 8 degrees, the gift reaches 8
            // degrees after 0.2 seconds. The lower limit of 0.05 prevents a division by zero.
            const float angle =
                wobbleDegrees * std::sin(wobble_ * 6.2831853f / std::max(wobbleSeconds, 0.05f));
            t.SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
        } else {
            // Reset so that the next wobble starts from the upright position.
            wobble_ = 0;
            t.SetLocalRotation(engine::Quaternion::identity());
            t.SetLocalScale(engine::Vector3(1, 1, 1));
        }
    }
}

void GiftBox::Describe(engine::Fields<GiftBox>& f) {
    f.Field("timeBox", &GiftBox::timeBox);
    f.Field("glowObj", &GiftBox::glowObj);
    f.Field("giftImg", &GiftBox::giftImg);
    f.Field("txtCooldown", &GiftBox::txtCooldown);
    f.Field("thisBtn", &GiftBox::thisBtn);
    f.Field("notiImg", &GiftBox::notiImg);
    f.Field("wobbleDegrees", &GiftBox::wobbleDegrees);
    f.Field("wobbleSeconds", &GiftBox::wobbleSeconds);
}
