#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemyEnums.h"

// A hostage. Its behaviour joins with the hostages; for now it carries what the level manager
// gives it (start behaviour, hiding place) and counts the revives it is asked for.
class BaseHostage : public engine::Behaviour {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        f.Field("hideout", &BaseHostage::hideout);
        f.Field("isIdleState", &BaseHostage::isIdleState);
        f.Field("isHideState", &BaseHostage::isHideState);
        f.Field("isOnBuildingState", &BaseHostage::isOnBuildingState);
    }

    engine::Ref<engine::Transform> hideout;
    bool isIdleState = false;
    bool isHideState = false;
    bool isOnBuildingState = false;

    void SelectState(HostageStateSelection state) {
        if (state == HostageStateSelection::HIDE)
            isHideState = true;
        else
            isIdleState = true;
    }
    void SetUpDestination(engine::Transform* destinationSet) { hideout = destinationSet; }
    void Revive() { ++reviveCalls; }
    int reviveCalls = 0;
};
