#pragma once

#include "game/ui/UICanvas.h"

// The scope overlay as a screen: it sits on the player's scope picture, so showing and hiding
// it are the picture's own. The player controller shows and hides the picture directly, so the
// screen reads its state from the picture instead of keeping a copy.
class UIScope : public UICanvas {
public:
    static void Describe(engine::Fields<UIScope>& f);

    void Show(bool _isShown, bool isHideMain) override;
    // Finishes an unfinished fade-in at once and clears the pictures.
    virtual void ResetScope();
};
