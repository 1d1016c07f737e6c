#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"

// Touch input and the gun in the player's hands. Aiming and firing join with the combat code;
// the flow reads whether a shot is under way and whether the finger is up.
class PlayerController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PlayerController>& f);
    bool IsShooting = false;
    bool IsPointUp = true;
    bool IsShowEnemyPopup = false;

    void LoadGun() { ++loadGunCalls; }
    // The sniper gun comes with the guns; until then there is none to prepare.
    bool HasSniperGun() const { return false; }
    void PreparingSniper() {}
    void Reset() {}
    void SetTapAreaInteractive(bool on) { tapAreaInteractive = on; }
    bool tapAreaInteractive = false;

    int loadGunCalls = 0;
};
