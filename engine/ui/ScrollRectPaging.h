#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

// A horizontal scroll view made of equal pages. The content (a child RectTransform) follows
// the drag; on release it snaps to a page and reports the page selected. Page i sits at
// content.anchoredPosition.x == -i * pageWidth.
class ScrollRectPaging : public Behaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    static void Describe(engine::Fields<ScrollRectPaging>& f);

    Ref<RectTransform> content;
    // Page width in canvas pixels; 0 uses the width of this object's rect.
    float pageWidth = 0.0f;
    // Number of pages; 0 uses the content's child count.
    int pageCount = 0;
    // Seconds of unscaled time a snap takes.
    float snapDuration = 0.2f;
    // Fraction of a page a drag must cover to turn to the neighbouring page.
    float swipeThreshold = 0.15f;

    // Fires with the new page whenever the selected page changes.
    Event<int> onPageChanged;

    int currentPage() const { return page_; }
    int pages() const;
    float effectivePageWidth() const;
    bool isSnapping() const { return snapping_; }
    bool isDragging() const { return dragging_; }
    // Selects a page (clamped); without animation the content jumps there.
    void SetPage(int page, bool animate = true);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void Update() override;
    void OnDisable() override;

private:
    int page_ = 0;
    bool dragging_ = false;
    bool snapping_ = false;
    float dragStartX_ = 0.0f;
    int dragStartPage_ = 0;
    float snapFrom_ = 0.0f;
    float snapTo_ = 0.0f;
    float snapElapsed_ = 0.0f;
};

} // namespace engine
