/*
 * Checks a horizontal pager driven by real pointer gestures. A swipe moves the content with the
 * finger; on release a target page is chosen, and later frames slide the content there. That is
 * why the tests tick after a swipe before reading the final position. Buttons on the pages show
 * that a drag started on one scrolls and does not click.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRectPaging.h"

namespace engine::test {
namespace {

// A 1000 px wide view at the canvas centre with three pages, each holding a button.
class PagingTest : public UiTest {
protected:
    // The content hangs from the view's left edge by its own left edge, so its x is 0 on the first
    // page and -1000 * n on page n. Button centres sit at 500 + 1000 * i in the content, the
    // middle of each page.
    PagingTest() {
        view = Make("View", nullptr, {0, 0}, {1000, 600});
        paging = view->AddComponent<ScrollRectPaging>();
        GameObject* content = Make("Content", view, {0, 0}, {3000, 600}, false);
        auto* rt = content->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0.5f};
        rt->pivot = {0, 0.5f};
        paging->content = rt;
        for (int i = 0; i < 3; ++i) {
            GameObject* page = Make("Page" + std::to_string(i), content, {0, 0}, {400, 200});
            auto* prt = page->GetComponent<RectTransform>();
            prt->anchorMin = prt->anchorMax = {0, 0.5f};
            prt->anchoredPosition = {500.0f + 1000.0f * static_cast<float>(i), 0};
            // The page index is captured by value, since the loop variable is gone when the click
            // arrives.
            page->AddComponent<Button>()->onClick.AddListener(
                [this, i] { log.push_back("click" + std::to_string(i)); });
        }
        paging->onPageChanged.AddListener([this](int p) { pages.push_back(p); });
    }
    float ContentX() const { return paging->content->anchoredPosition.x; }

    GameObject* view;
    ScrollRectPaging* paging;
    std::vector<int> pages;
};

TEST_F(PagingTest, ADragSelectsThePageAndTheContentSnapsToIt) {
    EXPECT_EQ(paging->pages(), 3);
    EXPECT_FLOAT_EQ(paging->effectivePageWidth(), 1000.0f);
    Swipe({800, 960}, {200, 960}); // 600 px: past the middle of the next page
    EXPECT_EQ(paging->currentPage(), 1);
    EXPECT_EQ(pages, (std::vector<int>{1}));
    EXPECT_TRUE(paging->isSnapping());
    // Snapping takes several frames; after 20 it must have finished exactly on the page, not just
    // near it.
    Tick(20);
    EXPECT_FALSE(paging->isSnapping());
    EXPECT_FLOAT_EQ(ContentX(), -1000.0f);
    EXPECT_TRUE(log.empty());

    // A short flick (over 15% of a page) still turns one page; a tiny one springs back.
    Swipe({500, 960}, {700, 960});
    Tick(20);
    // 200 pixels is 20% of a page and turns it; the 60 pixels below are 6% and do not.
    EXPECT_EQ(paging->currentPage(), 0);
    Swipe({500, 960}, {560, 960});
    Tick(20);
    EXPECT_EQ(paging->currentPage(), 0);
    EXPECT_FLOAT_EQ(ContentX(), 0.0f);
    // Past the last page it stays on the last one.
    Swipe({1000, 960}, {100, 960});
    Tick(20);
    Swipe({1000, 960}, {100, 960});
    Tick(20);
    Swipe({1000, 960}, {100, 960});
    Tick(20);
    EXPECT_EQ(paging->currentPage(), 2);
    EXPECT_FLOAT_EQ(ContentX(), -2000.0f);
    // Only real changes are reported: neither the swipe that sprang back nor the third one at the
    // last page adds an entry.
    EXPECT_EQ(pages, (std::vector<int>{1, 0, 1, 2}));
}

TEST_F(PagingTest, DraggingFromAButtonScrollsInsteadOfClicking) {
    Tap({540, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"click0"}));
    log.clear();
    Send(PointerPhase::Down, {540, 960});
    Send(PointerPhase::Move, {525, 960}); // 15 px: a drag
    EXPECT_TRUE(paging->isDragging());
    // The content follows by the full 15 pixels from the press point, including the distance spent
    // reaching the drag threshold.
    EXPECT_FLOAT_EQ(ContentX(), -15.0f);
    Send(PointerPhase::Up, {525, 960});
    EXPECT_TRUE(log.empty());
    Tick(20);
    EXPECT_FLOAT_EQ(ContentX(), 0.0f);
    EXPECT_EQ(paging->currentPage(), 0);

    // Without animation the content is in place at once, with no frame run in between. The button
    // of page 2 is then at 40 - 2000 + 2500 = 540, under the tap.
    paging->SetPage(2, false);
    EXPECT_FLOAT_EQ(ContentX(), -2000.0f);
    Tap({540, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"click2"}));
}

} // namespace
} // namespace engine::test
