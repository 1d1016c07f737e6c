#pragma once

// What a gun tells the hand that holds it: a reload clears the shot under way and, when it
// ends, lets the next touch raise the scope. The player controller is the holder; it sits
// above the guns, so the guns know it only through this.
class GunHolder {
public:
    bool IsInteractive = false; // a touch may raise the scope
    bool IsShooting = false;    // a shot is being made

protected:
    GunHolder() = default;
    ~GunHolder() = default;
};
