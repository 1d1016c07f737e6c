#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigation.h"

#include <functional>

namespace engine::test {
namespace {

using Dir = FocusNavigation::Direction;
using Log = std::vector<std::string>;

// A 2x2 grid of buttons a bit right of the middle of the lower half:
//   A B
//   C D
class FocusTest : public UiTest {
protected:
    FocusTest() {
        a = Add("A", {-250, 100});
        b = Add("B", {150, 100});
        c = Add("C", {-250, -100});
        d = Add("D", {150, -100});
    }
    Button* Add(const std::string& name, Vector2 position) {
        auto* button = Make(name, nullptr, position, {200, 100})->AddComponent<Button>();
        button->onClick.AddListener([this, name] { log.push_back(name + ".onClick"); });
        return button;
    }
    FocusNavigation& focus() { return events.focus(); }
    std::string Selected() { return focus().selected() ? focus().selected()->gameObject().name : "none"; }

    Button *a, *b, *c, *d;
};

TEST_F(FocusTest, MovesToTheNeighbourInEachDirectionAndStaysAtTheEdge) {
    // The first press only shows the focus, on the button nearest the lower middle.
    focus().Move(Dir::Up);
    EXPECT_EQ(Selected(), "D");
    EXPECT_TRUE(focus().highlightVisible());
    EXPECT_TRUE(d->hasFocus());
    EXPECT_EQ(d->currentState(), SelectionState::Highlighted);

    struct Case {
        Button* from;
        Dir direction;
        const char* to;
    };
    const Case cases[] = {
        {a, Dir::Right, "B"}, {a, Dir::Down, "C"}, {a, Dir::Up, "A"},    {a, Dir::Left, "A"},
        {b, Dir::Left, "A"},  {b, Dir::Down, "D"}, {b, Dir::Right, "B"}, {c, Dir::Up, "A"},
        {c, Dir::Right, "D"}, {d, Dir::Up, "B"},   {d, Dir::Left, "C"},  {d, Dir::Down, "D"},
    };
    for (const Case& k : cases) {
        focus().Select(k.from);
        focus().Move(k.direction);
        EXPECT_EQ(Selected(), k.to) << "from " << k.from->gameObject().name << " direction "
                                    << static_cast<int>(k.direction);
        EXPECT_EQ(k.from->hasFocus(), k.from->gameObject().name == k.to) << "the old one keeps its marker";
    }
    // Tab goes in reading order and wraps.
    focus().Select(b);
    focus().Next();
    EXPECT_EQ(Selected(), "C");
    focus().Next(true);
    focus().Next(true);
    EXPECT_EQ(Selected(), "A");
    focus().Next(true);
    EXPECT_EQ(Selected(), "D");
}

// What stands in B's way when moving right from A along the top row.
TEST_F(FocusTest, SkipsWhatATapCouldNotPress) {
    Button* e = Add("E", {450, 100}); // right of B
    struct Case {
        const char* what;
        std::function<void()> block, unblock;
    };
    GameObject* cover = nullptr;
    const Case cases[] = {
        {"not interactable", [&] { b->SetInteractable(false); }, [&] { b->SetInteractable(true); }},
        {"group not interactable", [&] { b->gameObject().AddComponent<CanvasGroup>()->interactable = false; },
         [&] { b->gameObject().GetComponent<CanvasGroup>()->interactable = true; }},
        {"group blocks no raycasts",
         [&] { b->gameObject().GetComponent<CanvasGroup>()->blocksRaycasts = false; },
         [&] { b->gameObject().GetComponent<CanvasGroup>()->blocksRaycasts = true; }},
        {"covered by a canvas in front",
         [&] {
             cover = GameObject::Create("Popup");
             RectTransform::Of(*cover);
             cover->AddComponent<Canvas>()->sortingOrder = 5;
             Make("Blocker", cover, Centre(&b->gameObject()) - Vector2(540, 960), {220, 120});
         },
         [&] { cover->SetActive(false); }},
        {"disabled", [&] { b->SetEnabled(false); }, [&] { b->SetEnabled(true); }},
    };
    for (const Case& k : cases) {
        k.block();
        focus().Select(a);
        focus().Move(Dir::Right);
        EXPECT_EQ(Selected(), "E") << k.what;
        k.unblock();
        focus().Select(a);
        focus().Move(Dir::Right);
        EXPECT_EQ(Selected(), "B") << k.what << ", lifted";
    }
    (void)e;
}

TEST_F(FocusTest, SubmitPressesTheSelectedButtonOnceAsATapWould) {
    focus().Select(b);
    EXPECT_TRUE(focus().Submit());
    EXPECT_EQ(log, (Log{"B.onClick"}));
    // Queued like the window's keys: handled in the next frame, once.
    log.clear();
    focus().Press(NavigationKey::Submit);
    EXPECT_EQ(log, Log{});
    Tick(2);
    EXPECT_EQ(log, (Log{"B.onClick"}));
    // A button that stopped being interactable is not pressed: the focus moves instead.
    log.clear();
    b->SetInteractable(false);
    EXPECT_FALSE(focus().Submit());
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(Selected(), "D");
}

TEST_F(FocusTest, FocusMovesOnWhenTheSelectionGoesAway) {
    focus().Select(b);
    b->gameObject().SetActive(false);
    Tick();
    EXPECT_EQ(Selected(), "D") << "the nearest reachable one";
    EXPECT_TRUE(d->hasFocus());
    // Nothing left to reach: the focus waits and lands near where it was once something is.
    for (Button* x : {a, c, d})
        x->gameObject().SetActive(false);
    Tick();
    EXPECT_EQ(Selected(), "none");
    c->gameObject().SetActive(true);
    a->gameObject().SetActive(true);
    Tick();
    EXPECT_EQ(Selected(), "C");
    EXPECT_TRUE(c->hasFocus());
    GameObject::DestroyImmediate(&c->gameObject());
    Tick();
    EXPECT_EQ(Selected(), "A");
}

TEST_F(FocusTest, PointerUseHidesTheFocusUntilTheNextPress) {
    focus().Select(a);
    Tap({1000, 1800}); // nothing there
    EXPECT_FALSE(focus().highlightVisible());
    EXPECT_FALSE(a->hasFocus());
    EXPECT_EQ(a->currentState(), SelectionState::Normal);
    // The next press shows it where it was without moving or pressing.
    EXPECT_FALSE(focus().Submit());
    EXPECT_EQ(log, Log{});
    EXPECT_TRUE(a->hasFocus());
    focus().Move(Dir::Down);
    EXPECT_EQ(Selected(), "C");
}

// The stick flicks with a repeat while held, and leaves the aim area alone while that takes
// touches: a flick begun while aiming never navigates, even once aiming stops.
TEST_F(FocusTest, StickFlicksRepeatAndYieldToTheAimArea) {
    GameObject* aim = Make("Aim", nullptr, {0, 0}, {1080, 1920});
    aim->transform().SetAsFirstSibling(); // behind the buttons
    Image* aimImage = aim->GetComponent<Image>();
    focus().stickAimArea = aimImage;
    focus().Select(c);
    Tick();

    focus().SetStick({0.9f, 0.1f});
    Tick(40);
    EXPECT_EQ(Selected(), "C") << "the aim area has the stick";
    aimImage->raycastTarget = false;
    Tick(40);
    EXPECT_EQ(Selected(), "C") << "still the aiming flick";

    focus().SetStick({0.2f, 0.0f});
    Tick();
    focus().SetStick({0.0f, 0.9f});
    Tick();
    EXPECT_EQ(Selected(), "A");
    focus().SetStick({0.0f, -0.4f}); // past the release point only: not a flick
    Tick();
    EXPECT_EQ(Selected(), "A");
    focus().SetStick({0.0f, -0.9f});
    Tick();
    EXPECT_EQ(Selected(), "C");
    // Held: nothing until the repeat delay, then a step.
    focus().SetStick({0.0f, 0.0f});
    Tick();
    focus().SetStick({0.0f, 0.8f});
    Tick();
    EXPECT_EQ(Selected(), "A");
    focus().Select(c);
    Tick(20);
    EXPECT_EQ(Selected(), "C");
    Tick(10);
    EXPECT_EQ(Selected(), "A");
}

} // namespace
} // namespace engine::test
