/*
 * Plays the hint as a chain of tweens in which each step is started by the completion of the one
 * before. OnEnable starts the chain, and Finish ends it by putting the hand back and switching
 * both pictures off. With the constants in the header a full run takes 0.5 + 0.5 + 0.4 + 2 x 0.3 +
 * 0.5 = 2.5 seconds. The object or its pictures may go away in between, so every callback tests
 * its Ref again before going on, and a failed test ends the chain there.
 */
#include "game/ui/screens/TutorialHand.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace {

// The getter, the setter and the target test share a Ref instead of the reference passed in,
// because the tween outlives this call and the image may not outlive the tween.
engine::Tween Fade(engine::Image& img, float alpha, float duration) {
    engine::Ref<engine::Image> ref(&img);
    return engine::TweenManager::Current()
        .ToAlpha<engine::Color>([ref] { return ref ? ref->color : engine::Color(); },
                                [ref](engine::Color c) {
                                    if (ref)
                                        ref->color = c;
                                },
                                alpha, duration)
        .SetTarget(&img, [ref] { return static_cast<bool>(ref); });
}

} // namespace

void TutorialHand::Describe(engine::Fields<TutorialHand>& f) {
    f.Field("tutIcon", &TutorialHand::tutIcon);
    f.Field("overlayImg", &TutorialHand::overlayImg);
}

void TutorialHand::OnEnable() {
    if (!tutIcon || !overlayImg)
        return;
    // The last run hid both pictures; each showing plays the hint again.
    tutIcon->gameObject().SetActive(true);
    overlayImg->gameObject().SetActive(true);
    engine::Ref<TutorialHand> self(this);
    Fade(*overlayImg, kOverlayAlpha, kFade).OnComplete([self] {
        if (!self || !self->tutIcon)
            return;
        Fade(*self->tutIcon, 1.0f, kFade).OnComplete([self] {
            if (!self || !self->tutIcon)
                return;
            engine::TransformTweens::LocalMoveX(self->tutIcon->transform(), kSlideX, kSlide)
                .OnComplete([self] {
                    if (!self || !self->tutIcon)
                        return;
                    // Two Yoyo loops are one swing out to the angle and one back, so the hand ends
                    // at the rotation it started with and Finish need not reset it.
                    engine::TransformTweens::LocalRotate(self->tutIcon->transform(),
                                                         engine::Vector3(0, 0, kWagAngle), kWag)
                        .SetLoops(2, engine::LoopType::Yoyo)
                        .OnComplete([self] {
                            if (!self || !self->tutIcon || !self->overlayImg)
                                return;
                            // Both fades run side by side for the same time, so only the overlay's
                            // one carries the completion.
                            Fade(*self->tutIcon, 0.0f, kFade);
                            Fade(*self->overlayImg, 0.0f, kFade).OnComplete([self] {
                                if (self)
                                    self->Finish();
                            });
                        });
                });
        });
    });
}

void TutorialHand::Finish() {
    if (tutIcon) {
        // The slide left x at -157. Without this reset the next showing would slide from -157 to
        // -157 and the hand would not move.
        engine::Transform& t = tutIcon->transform();
        const engine::Vector3 p = t.localPosition();
        t.SetLocalPosition(engine::Vector3(0.0f, p.y, p.z));
        tutIcon->gameObject().SetActive(false);
    }
    if (overlayImg)
        overlayImg->gameObject().SetActive(false);
}
