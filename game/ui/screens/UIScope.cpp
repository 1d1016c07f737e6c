/*
 * Passes the screen's calls on to the scope picture on its own object.
 */
#include "game/ui/screens/UIScope.h"

#include "engine/core/GameObject.h"
#include "game/combat/player/Scope.h"

void UIScope::Describe(engine::Fields<UIScope>& f) {
    UICanvas::Describe(f);
}

void UIScope::Show(bool _isShown, bool isHideMain) {
    // Refreshed before the base call, since the picture can be switched without this screen.
    isShow = gameObject().activeSelf();
    UICanvas::Show(_isShown, isHideMain);
}

void UIScope::ResetScope() {
    if (Scope* scope = gameObject().GetComponent<Scope>())
        scope->ResetScope();
}
