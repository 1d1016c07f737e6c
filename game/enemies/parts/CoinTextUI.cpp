/*
 * Floats a text upward while fading it out, then hands its object back to SimplePool.
 * AnimatingForText starts two tweens of equal length on the same text, and OnDisable undoes what
 * they changed, so a reused object starts from the same state as a fresh one.
 */
#include "game/enemies/parts/CoinTextUI.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/flow/pool/SimplePool.h"

void CoinTextUI::Describe(engine::Fields<CoinTextUI>& f) {
    f.Field("coinTxt", &CoinTextUI::coinTxt);
}

void CoinTextUI::AnimatingForText() {
    engine::TextMesh* text = coinTxt.get();
    if (!text)
        return;
    // The integer Range leaves out its upper bound, so 5 to 15 draws 5 to 14.
    const float height = static_cast<float>(engine::Random::Range(kLowest, kHighest + 1));
    engine::TransformTweens::LocalMoveY(text->transform(), height, kSeconds);
    // The lambdas below outlive this call, so they hold Refs and test them on use; the text or its
    // object may be gone before the tween ends.
    engine::Ref<engine::TextMesh> hold(text);
    engine::Ref<engine::GameObject> self(&gameObject());
    engine::TweenManager::Current()
        .ToAlpha<engine::Color>([hold] { return hold ? hold->color : engine::Color::white(); },
                                [hold](engine::Color c) {
                                    if (hold)
                                        hold->color = c;
                                },
                                0.0f, kSeconds)
        .SetTarget(text, [hold] { return static_cast<bool>(hold); })
        .OnComplete([self] {
            if (engine::GameObject* go = self.get())
                SimplePool::Despawn(go);
        });
}

void CoinTextUI::OnDisable() {
    engine::TextMesh* text = coinTxt.get();
    if (!text)
        return;
    text->color.a = 1.0f;
    engine::Vector3 local = text->transform().localPosition();
    local.y = 0;
    text->transform().SetLocalPosition(local);
    // The fade is keyed to the text through SetTarget and the rise to its transform, so it takes
    // two calls to stop both.
    engine::TweenManager::Current().Kill(text);
    engine::TransformTweens::KillTweens(text->transform());
}
