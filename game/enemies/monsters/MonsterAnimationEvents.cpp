/*
 * Clip events arrive by name and are passed to the BaseEnemy above the model: Awake looks that
 * monster up once, and OnAnimationEvent searches a small table of member functions and calls the
 * match. The return value says whether the event was taken, so an unknown name and a missing
 * monster both give false.
 */
#include "game/enemies/monsters/MonsterAnimationEvents.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "game/enemies/monsters/BaseEnemy.h"

void MonsterAnimationEvents::Describe(engine::Fields<MonsterAnimationEvents>&) {}

void MonsterAnimationEvents::Awake() {
    enemy = gameObject().GetComponentInParent<BaseEnemy>();
}

bool MonsterAnimationEvents::OnAnimationEvent(std::string_view functionName,
                                              const engine::AnimationEventArgs&) {
    BaseEnemy* e = enemy.get();
    if (!e)
        return false;
    struct Entry {
        std::string_view name;
        void (BaseEnemy::*call)();
    };
    // Names are compared letter for letter, so an entry's spelling must stay the same as in the
    // clips.
    static constexpr Entry kEntries[] = {{"AttackToThrowing", &BaseEnemy::AttackToThrowing},
                                         {"IdleToAttak", &BaseEnemy::IdleToAttak},
                                         {"CheckToPlayFootStepSound", &BaseEnemy::CheckToPlayFootStepSound},
                                         {"LoseBlance", &BaseEnemy::LoseBlance},
                                         {"GetUp", &BaseEnemy::GetUp}};
    for (const Entry& entry : kEntries)
        if (entry.name == functionName) {
            (e->*entry.call)();
            return true;
        }
    return false;
}
