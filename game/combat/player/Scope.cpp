/*
 * Fades the scope images in when the component is enabled and, when the fade of the last list
 * entry completes, sets the controller's CanShoot, without which a release in
 * PlayerController::Update fires nothing. Disabling completes the running fades and makes the
 * images transparent again.
 */
#include "game/combat/player/Scope.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/combat/player/PlayerController.h"
#include "game/world/GameWorld.h"

void Scope::Describe(engine::Fields<Scope>& f) {
    f.Field("scopeImgList", &Scope::scopeImgList);
    f.Field("player", &Scope::player);
}

void Scope::OnEnable() {
    auto& tweens = engine::TweenManager::Current();
    engine::Ref<Scope> self(this);
    for (std::size_t i = 0; i < scopeImgList.size(); ++i) {
        engine::Image* img = scopeImgList[i].get();
        if (!img)
            continue;
        // The tween's callbacks hold this Ref and test it, so a fade that outlives its image does
        // nothing.
        engine::Ref<engine::Image> ref(img);
        auto tween = tweens
                         .ToAlpha<engine::Color>([ref] { return ref ? ref->color : engine::Color(); },
                                                 [ref](engine::Color c) {
                                                     if (ref)
                                                         ref->color = c;
                                                 },
                                                 1.0f, kFadeIn)
                         .SetTarget(img, [ref] { return static_cast<bool>(ref); });
        // Only the final index arms: with three entries that is i == 2. That entry must be set,
        // since an empty one is skipped above and no callback is attached.
        if (i + 1 == scopeImgList.size())
            tween.OnComplete([self] {
                if (self)
                    self->Armed();
            });
    }
}

void Scope::OnDisable() {
    ResetScope();
}

void Scope::ResetScope() {
    auto& tweens = engine::TweenManager::Current();
    for (const engine::Ref<engine::Image>& ref : scopeImgList) {
        engine::Image* img = ref.get();
        if (!img)
            continue;
        // Completing runs an unfinished fade's end, so a cut-short raise still arms and clears.
        tweens.Kill(img, true);
        // Must follow the Kill, as completing a fade takes alpha to 1; from 0 the next enable
        // fades in afresh.
        img->color.a = 0.0f;
    }
}

void Scope::Armed() {
    PlayerController* pc = player.get();
    GameWorld* world = GameWorld::Current();
    if (!pc && world)
        if (engine::GameObject* go = world->PlayerObject())
            pc = go->GetComponent<PlayerController>();
    if (pc)
        pc->CanShoot = true;
    if (world) {
        world->ShowInfoUI(false);
        world->ShowDestroyButton(false);
    }
}
