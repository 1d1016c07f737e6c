#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Behaviour.h"

namespace engine {
class RectTransform;
}

// Base of every screen and popup: shows and hides itself, keeps shown screens in front of their
// siblings, and runs one-shot callbacks on the next opening or closing.
class UICanvas : public engine::Behaviour {
public:
    // Every screen inherits these fields.
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        f.Field("isDestroyWhenClosed", &UICanvas::isDestroyWhenClosed);
        f.Field("isDisableWhenClosed", &UICanvas::isDisableWhenClosed);
        f.Field("isAutoSetSortingLayer", &UICanvas::isAutoSetSortingLayer);
    }

    bool isDestroyWhenClosed = false;
    bool isDisableWhenClosed = true;
    bool isAutoSetSortingLayer = true;

    bool IsShow() const { return isShow; }
    virtual void Show(bool _isShown, bool isHideMain);
    virtual void OnBackPressed() { Show(false, true); }
    void SetActionOpen(std::function<void()> callback);
    void SetActionClose(std::function<void()> callback);
    std::vector<std::function<void()>>& actionOpen() { return open_; }
    std::vector<std::function<void()>>& actionClose() { return close_; }

protected:
    bool isShow = false;

private:
    std::vector<std::function<void()>> open_;
    std::vector<std::function<void()>> close_;
};
