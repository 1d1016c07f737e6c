/*
 * Switches a screen between shown and hidden, running at most one queued callback per change.
 * Asking for the state it already has runs none.
 */
#include "game/ui/UICanvas.h"

#include "engine/core/GameObject.h"

void UICanvas::Show(bool _isShown, bool /*isHideMain*/) {
    if (_isShown == isShow) {
        if (isShow && isAutoSetSortingLayer)
            transform().SetAsLastSibling();
        return;
    }
    isShow = _isShown;
    if (isShow) {
        if (isAutoSetSortingLayer)
            transform().SetAsLastSibling();
        gameObject().SetActive(true);
        // Newest first: with A then B queued, this opening runs B and the next runs A. Popping
        // before the call lets the callback queue another safely.
        if (!open_.empty()) {
            auto callback = std::move(open_.back());
            open_.pop_back();
            callback();
        }
        return;
    }
    if (!close_.empty()) {
        auto callback = std::move(close_.back());
        close_.pop_back();
        callback();
    }
    // Disabling wins over destroying, so isDestroyWhenClosed counts only when isDisableWhenClosed
    // is false.
    if (isDisableWhenClosed)
        gameObject().SetActive(false);
    else if (isDestroyWhenClosed)
        engine::Object::Destroy(&gameObject());
    else
        gameObject().SetActive(false);
}

void UICanvas::SetActionOpen(std::function<void()> callback) {
    if (callback)
        open_.push_back(std::move(callback));
}

void UICanvas::SetActionClose(std::function<void()> callback) {
    if (callback)
        close_.push_back(std::move(callback));
}
