/*
 * Follows pointer events from the event system to the object that handles them, for buttons and
 * for bare handler components. A press goes to the nearest handler at or above the object hit, and
 * that object stays the press target until release or until a drag takes over. A click needs press
 * and release on the same target with no drag between. Handlers and listeners append to the shared
 * log, so one comparison checks which calls happened, their order, and that there were no others.
 */
#include "UiFixture.h"
#include "engine/content/ScenePath.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::test {
namespace {

// Two buttons that do not overlap: A spans x 240 to 440 and B spans 640 to 840, both around y =
// 960. Each has one listener that logs its click, already registered before the listeners a test
// adds.
class ButtonTest : public UiTest {
protected:
    ButtonTest() {
        a = Make("A", nullptr, {-200, 0}, {200, 100});
        b = Make("B", nullptr, {200, 0}, {200, 100});
        buttonA = a->AddComponent<Button>();
        buttonB = b->AddComponent<Button>();
        buttonA->onClick.AddListener([this] { log.push_back("A.onClick"); });
        buttonB->onClick.AddListener([this] { log.push_back("B.onClick"); });
    }
    GameObject* a;
    GameObject* b;
    Button* buttonA;
    Button* buttonB;
};

using Log = std::vector<std::string>;

TEST_F(ButtonTest, ATapClicksOnceAndOnlyThePressedButton) {
    Tap(Centre(a));
    // The extra frames would expose a click that is delivered again after its release.
    Tick(3);
    EXPECT_EQ(log, (Log{"A.onClick"}));
    log.clear();
    // Pressed on A, released on B: neither clicks.
    Send(PointerPhase::Down, Centre(a));
    // This move is far longer than the drag threshold, but nothing here handles drags. The click
    // is lost because the release lands on another object.
    Send(PointerPhase::Move, Centre(b));
    Send(PointerPhase::Up, Centre(b));
    EXPECT_EQ(log, Log{});
    // Small wobble under the drag threshold still clicks.
    Swipe(Centre(a), Centre(a) + Vector2(6, 6), 3);
    // The wobble of (6, 6) is about 8.5 pixels long, under the limit of 10.
    EXPECT_EQ(log, (Log{"A.onClick"}));
}

TEST_F(ButtonTest, NoClickWhileNotInteractableItselfOrThroughAGroup) {
    buttonA->SetInteractable(false);
    EXPECT_EQ(buttonA->currentState(), SelectionState::Disabled);
    EXPECT_EQ(buttonA->currentTint(), buttonA->colors.disabledColor);
    Tap(Centre(a));
    buttonA->SetInteractable(true);
    auto* group = a->AddComponent<CanvasGroup>();
    group->interactable = false;
    EXPECT_FALSE(buttonA->IsInteractable());
    Tap(Centre(a));
    // The button is disabled before the group is opened again, so in the third tap the disabled
    // component is the only thing left that can stop the click. The empty log below covers all
    // three taps.
    buttonA->SetEnabled(false);
    group->interactable = true;
    Tap(Centre(a));
    EXPECT_EQ(log, Log{});
    buttonA->SetEnabled(true);
    Tap(Centre(a));
    EXPECT_EQ(log, (Log{"A.onClick"}));
}

TEST_F(ButtonTest, ListenersRunInOrderAndRemoveTakesOutOnlyThatOne) {
    // AddListener returns a handle, and removal goes by that handle. This is how one of several
    // equal callbacks can be told apart; a second removal with a used handle returns false.
    auto second = buttonA->onClick.AddListener([this] { log.push_back("second"); });
    auto twice = [this] { log.push_back("twice"); };
    buttonA->onClick.AddListener(twice);
    buttonA->onClick.AddListener(twice); // added twice: called twice
    Tap(Centre(a));
    EXPECT_EQ(log, (Log{"A.onClick", "second", "twice", "twice"}));
    log.clear();
    EXPECT_TRUE(buttonA->onClick.RemoveListener(second));
    EXPECT_FALSE(buttonA->onClick.RemoveListener(second));
    Tap(Centre(a));
    EXPECT_EQ(log, (Log{"A.onClick", "twice", "twice"}));
    log.clear();
    buttonA->onClick.RemoveAllListeners();
    Tap(Centre(a));
    EXPECT_EQ(log, Log{});
}

TEST_F(ButtonTest, TheClickIsHandledBeforeUpdateOfTheSameFrame) {
    // Logs each Update, to place the click relative to the frame's update step.
    class Watcher : public Behaviour {
    public:
        explicit Watcher(Log& l) : log_(l) {}
        void Update() override { log_.push_back("Update"); }
        Log& log_;
    };
    // Frames run before and after adding the watcher, and the log is then cleared, so start-up
    // work cannot mix with the one frame being measured.
    Tick();
    a->AddComponent<Watcher>(log);
    Tick();
    log.clear();
    // Both phases are handed over without a frame between them. Send would tick after each one and
    // put extra Update entries in the log.
    events.Pointer(PointerPhase::Down, Centre(a));
    events.Pointer(PointerPhase::Up, Centre(a));
    Tick();
    EXPECT_EQ(log, (Log{"A.onClick", "Update"}));
}

TEST_F(ButtonTest, ClickByObjectSaysWhyItCannot) {
    GameObject* hidden = Make("Hidden", nullptr, {0, 500}, {100, 100});
    hidden->AddComponent<Button>();
    hidden->SetActive(false);
    GameObject* off = Make("Off", nullptr, {0, -500}, {100, 100});
    off->AddComponent<Button>()->SetInteractable(false);
    GameObject* plain = GameObject::Create("Plain");

    // Click reports the first obstacle it finds as a fixed text. Plain was created without a
    // RectTransform, so it has no place on a canvas to click.
    struct Case {
        GameObject* target;
        std::string reason;
    } cases[] = {
        {nullptr, "missing"}, {hidden, "inactive"}, {off, "not interactable"}, {plain, "not a UI object"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(events.Click(c.target, &error));
        EXPECT_EQ(error, c.reason);
    }
    std::string error;
    EXPECT_FALSE(events.Click(std::string_view("Nowhere/Thing"), &error));
    EXPECT_NE(error.find("missing"), std::string::npos);

    // A panel in front of B blocks it, and the answer names the panel.
    GameObject* overlay = Make("Overlay", nullptr, {200, 0}, {400, 400});
    EXPECT_FALSE(events.Click(b, &error));
    // The overlay is 400 wide around x = 740 and covers 540 to 940, so it hides B but not A. The
    // message carries the scene path, which is also what the string form of Click accepts.
    EXPECT_EQ(error, "blocked by " + ScenePathOf(*overlay));
    overlay->GetComponent<Image>()->raycastTarget = false;
    EXPECT_TRUE(events.Click(b, &error));
    EXPECT_TRUE(events.Click(ScenePathOf(*a), &error));
    EXPECT_EQ(log, (Log{"B.onClick", "A.onClick"}));

    // Nothing to hit at all.
    b->GetComponent<Image>()->raycastTarget = false;
    EXPECT_FALSE(events.Click(b, &error));
    // Searching backwards from position 0 finds a match only at the very start, so this checks the
    // prefix and leaves the rest of the message free.
    EXPECT_EQ(error.rfind("not hit", 0), 0u) << error;
}

TEST_F(ButtonTest, TintFollowsHoverPressAndRelease) {
    Send(PointerPhase::Move, Centre(a));
    EXPECT_EQ(buttonA->currentState(), SelectionState::Highlighted);
    Send(PointerPhase::Down, Centre(a));
    EXPECT_EQ(buttonA->currentState(), SelectionState::Pressed);
    EXPECT_EQ(buttonA->currentTint(), buttonA->colors.pressedColor);
    Send(PointerPhase::Move, Centre(b)); // held, but off the button
    // A loses its pressed look as soon as the pointer leaves it, even though it is still the press
    // target. B shows hover at the same time without having been pressed.
    EXPECT_EQ(buttonA->currentState(), SelectionState::Normal);
    EXPECT_EQ(buttonB->currentState(), SelectionState::Highlighted);
    Send(PointerPhase::Up, Centre(b));
    EXPECT_EQ(buttonB->currentState(), SelectionState::Normal); // a lifted touch hovers nothing
}

TEST_F(ButtonTest, AButtonMayDestroyItselfFromItsOwnClick) {
    // This listener runs after the one that logs, so the click is recorded before the object goes.
    // The event system and the listener list must then finish without touching the destroyed
    // button.
    buttonA->onClick.AddListener([this] { Object::DestroyImmediate(a); });
    std::string error;
    EXPECT_TRUE(events.Click(a, &error));
    EXPECT_EQ(log, (Log{"A.onClick"}));
    buttonB->onClick.AddListener([this] { Object::DestroyImmediate(b); });
    // B's centre written out as 540 + 200, because the hit test below needs the same point after B
    // is gone and can no longer be asked for its rect.
    Tap({740, 960});
    EXPECT_EQ(log, (Log{"A.onClick", "B.onClick"}));
    EXPECT_EQ(events.RaycastTop({740, 960}), nullptr);
}

class RoutingTest : public UiTest {};

TEST_F(RoutingTest, DownGoesUpTheHierarchyAndUpGoesToThePressedObject) {
    GameObject* card = Make("Card", nullptr, {0, 0}, {400, 400});
    card->AddComponent<PressRecorder>(log);
    // The icon has an image, so it is what the pointer hits, but the press has to climb to Card to
    // find a handler.
    GameObject* icon = Make("Icon", card, {0, 0}, {100, 100}); // no handler of its own
    GameObject* elsewhere = Make("Elsewhere", nullptr, {0, 600}, {100, 100});
    elsewhere->AddComponent<PressRecorder>(log);

    Tap(Centre(icon));
    EXPECT_EQ(log, (Log{"Card.down", "Card.up", "Card.click"}));
    log.clear();
    Send(PointerPhase::Down, Centre(icon));
    Send(PointerPhase::Up, Centre(elsewhere)); // no drag handler anywhere: just moved away
    // The release goes to Card because Card was pressed, not to the object under the pointer.
    // Elsewhere logs nothing, and there is no click.
    EXPECT_EQ(log, (Log{"Card.down", "Card.up"}));
}

TEST_F(RoutingTest, DragStartsAtTenPixelsAndTakesTheClickAway) {
    GameObject* list = Make("List", nullptr, {0, 0}, {600, 600});
    // List handles only drags and Item only presses, so one gesture has two targets and their
    // order becomes visible in the log.
    list->AddComponent<DragRecorder>(log);
    GameObject* item = Make("Item", list, {0, 0}, {200, 200});
    item->AddComponent<PressRecorder>(log);
    const Vector2 c = Centre(item);

    Send(PointerPhase::Down, c);
    Send(PointerPhase::Move, c + Vector2(9.9f, 0));
    EXPECT_EQ(log, (Log{"Item.down"}));
    Send(PointerPhase::Move, c + Vector2(10, 0));
    Send(PointerPhase::Move, c + Vector2(30, 0));
    Send(PointerPhase::Up, c + Vector2(30, 0));
    // The move that reaches 10 pixels starts the drag, releases Item without a click, and then
    // delivers its own drag event. The move to 30 gives the second drag, and the release ends it.
    EXPECT_EQ(log, (Log{"Item.down", "List.begin", "Item.up", "List.drag", "List.drag", "List.end"}));
    EXPECT_FALSE(events.pointer().dragging);
    // Drag flag and press target must be cleared on release, or the next gesture would start with
    // leftovers of this one.
    EXPECT_EQ(events.pointer().pointerPress.get(), nullptr);
}

} // namespace
} // namespace engine::test
