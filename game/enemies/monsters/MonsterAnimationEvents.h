#pragma once

#include "engine/content/FieldsFwd.h"

#include <string_view>

#include "engine/anim/AnimationEventTarget.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class BaseEnemy;

// On a monster's model, beside its animator: hands the clips' events to the monster above.
class MonsterAnimationEvents : public engine::Behaviour, public engine::AnimationEventTarget {
public:
    static void Describe(engine::Fields<MonsterAnimationEvents>& f);

    void Awake() override;
    bool OnAnimationEvent(std::string_view functionName, const engine::AnimationEventArgs& args) override;

    engine::Ref<BaseEnemy> enemy; // the monster up the hierarchy, taken on creation
};
