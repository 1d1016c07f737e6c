/*
 * Moves a strip of pages with the pointer and settles it on one page. A drag runs through
 * OnInitializePotentialDrag, OnBeginDrag, OnDrag and OnEndDrag, which picks a page and hands it to
 * SetPage. SetPage is the one place that changes page_ and raises onPageChanged; it either places
 * the content at once or starts a snap that Update carries out frame by frame. The dragging_ and
 * snapping_ flags decide which step may move the content.
 */
#include "engine/ui/ScrollRectPaging.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollRectPaging::Describe(Fields<ScrollRectPaging>& f) {
    f.Field("content", &ScrollRectPaging::content);
    f.Field("pageWidth", &ScrollRectPaging::pageWidth);
    f.Field("pageCount", &ScrollRectPaging::pageCount);
    f.Field("snapDuration", &ScrollRectPaging::snapDuration);
    f.Field("swipeThreshold", &ScrollRectPaging::swipeThreshold);
}

// Never returns less than 1, even without content, so SetPage has a valid range to clamp to.
int ScrollRectPaging::pages() const {
    if (pageCount > 0)
        return pageCount;
    RectTransform* c = content.get();
    const int children = c ? c->transform().childCount() : 0;
    return children > 0 ? children : 1;
}

// The result is always finite and above zero, because OnEndDrag divides by it.
float ScrollRectPaging::effectivePageWidth() const {
    if (std::isfinite(pageWidth) && pageWidth > 0.0f)
        return pageWidth;
    if (auto* rt = GetComponent<RectTransform>()) {
        const float w = rt->worldRect().width;
        if (std::isfinite(w) && w > 0.0f)
            return w;
    }
    return 1.0f;
}

void ScrollRectPaging::SetPage(int page, bool animate) {
    const int clamped = page < 0 ? 0 : (page >= pages() ? pages() - 1 : page);
    const bool changed = clamped != page_;
    page_ = clamped;
    if (RectTransform* c = content.get()) {
        // Page 7 of 5 is clamped to 4; with pages 1000 wide the content's target is -4000.
        snapTo_ = -static_cast<float>(clamped) * effectivePageWidth();
        if (animate && snapDuration > 0.0f) {
            snapFrom_ = c->anchoredPosition.x;
            snapElapsed_ = 0.0f;
            snapping_ = true;
        } else {
            c->anchoredPosition.x = snapTo_;
            snapping_ = false;
        }
    }
    // Raised last, so a listener already sees the new page and snap state. It fires when an
    // animated snap starts, not when it ends, and also when there is no content to move.
    if (changed)
        onPageChanged.Invoke(page_);
}

void ScrollRectPaging::OnInitializePotentialDrag(PointerEventData&) {
    // A new touch catches the content where it is.
    snapping_ = false;
}

void ScrollRectPaging::OnBeginDrag(PointerEventData&) {
    RectTransform* c = content.get();
    if (!c)
        return;
    dragging_ = true;
    snapping_ = false;
    dragStartX_ = c->anchoredPosition.x;
    dragStartPage_ = page_;
}

void ScrollRectPaging::OnDrag(PointerEventData& data) {
    RectTransform* c = content.get();
    if (!c || !dragging_)
        return;
    c->anchoredPosition.x += data.delta.x;
}

void ScrollRectPaging::OnEndDrag(PointerEventData&) {
    RectTransform* c = content.get();
    if (!c || !dragging_)
        return;
    dragging_ = false;
    const float width = effectivePageWidth();
    const float moved = c->anchoredPosition.x - dragStartX_;
    // With pages 1000 wide and a drag from page 1 at -1000 to -1200, rounding 1.2 gives page 1
    // again. The content moved -200, past the default threshold of 150, so the page becomes 2. A
    // result beyond either end is clamped by SetPage.
    int page = static_cast<int>(std::lround(-c->anchoredPosition.x / width));
    // A short flick still turns one page in the direction of the drag.
    if (page == dragStartPage_ && std::fabs(moved) >= swipeThreshold * width)
        page += moved < 0.0f ? 1 : -1;
    SetPage(page, true);
}

void ScrollRectPaging::Update() {
    RectTransform* c = content.get();
    if (!snapping_ || !c)
        return;
    snapElapsed_ += Time::unscaledDeltaTime();
    // A snapDuration of zero or less takes the first branch, so the division never sees zero.
    const float u = snapElapsed_ >= snapDuration ? 1.0f : snapElapsed_ / snapDuration;
    // Fast at first and slowing towards the end: half of the time covers 0.75 of the distance.
    const float eased = 1.0f - (1.0f - u) * (1.0f - u);
    c->anchoredPosition.x = snapFrom_ + (snapTo_ - snapFrom_) * eased;
    if (u >= 1.0f) {
        // Lands on the exact target, free of rounding left by the interpolation.
        c->anchoredPosition.x = snapTo_;
        snapping_ = false;
    }
}

// Returns to page_, so an interrupted drag goes back to the page selected before it, without
// raising onPageChanged.
void ScrollRectPaging::OnDisable() {
    // Leaving mid-drag or mid-snap must not strand the content between pages.
    if (RectTransform* c = content.get(); c && (dragging_ || snapping_))
        c->anchoredPosition.x = -static_cast<float>(page_) * effectivePageWidth();
    dragging_ = false;
    snapping_ = false;
}

} // namespace engine
