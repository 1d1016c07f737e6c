#pragma once

#include "engine/content/FieldsFwd.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemyEnums.h"

// A monster. Its behaviour joins with the enemies; for now it carries what the level manager
// gives it when it creates the monster: the start behaviour, how it breaks apart, its walk
// targets and, for throwers, what it throws at.
class BaseEnemy : public engine::Behaviour {
public:
    // Shared by every monster class, so each variant lists the same fields.
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        f.Field("attackType", &BaseEnemy::attackType);
        f.Field("targetList", &BaseEnemy::targetList);
        f.Field("throwTargetList", &BaseEnemy::throwTargetList);
        f.Field("isIdleState", &BaseEnemy::isIdleState);
        f.Field("isNoAttack", &BaseEnemy::isNoAttack);
        f.Field("isPatrolState", &BaseEnemy::isPatrolState);
        f.Field("isDestroyBody", &BaseEnemy::isDestroyBody);
        f.Field("isDetroyPart", &BaseEnemy::isDetroyPart);
    }

    AttackAnimType attackType = AttackAnimType::KillAttack;
    // Walk targets; placed monsters may carry authored ones before any set-up adds more.
    std::vector<engine::Ref<engine::Transform>> targetList;
    std::vector<engine::Ref<engine::GameObject>> throwTargetList;
    bool isIdleState = false;
    bool isNoAttack = false;
    bool isPatrolState = false;
    bool isDestroyBody = false;
    bool isDetroyPart = false;

    // Only sets flags; the behaviour reads them once play starts.
    void SelectState(StateSelection state) {
        switch (state) {
        case StateSelection::IDLE:
            isIdleState = true;
            break;
        case StateSelection::NO_ATTACK:
            isNoAttack = true;
            isPatrolState = true;
            break;
        case StateSelection::PATROL:
            isPatrolState = true;
            break;
        }
    }
    void SelectDestroy(DestroySelection destroySelection) {
        if (destroySelection == DestroySelection::BODY || destroySelection == DestroySelection::BOTH)
            isDestroyBody = true;
        if (destroySelection == DestroySelection::PART || destroySelection == DestroySelection::BOTH)
            isDetroyPart = true;
    }
    // The node's children, in order, become further walk targets.
    void SetUpDestination(engine::Transform* destinationSet) {
        if (!destinationSet)
            return;
        for (int i = 0; i < destinationSet->childCount(); ++i)
            targetList.emplace_back(destinationSet->GetChild(i));
    }
    void SetUpThrowTarget(engine::Transform* destinationSet) {
        if (!destinationSet)
            return;
        for (int i = 0; i < destinationSet->childCount(); ++i)
            throwTargetList.emplace_back(&destinationSet->GetChild(i)->gameObject());
    }
};
