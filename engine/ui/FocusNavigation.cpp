/*
 * Moves a highlighted selection between reachable controls with keys or a stick. Process runs once
 * per frame: Recover replaces a selection that can no longer be reached, then the queued keys are
 * applied, then the stick is read. Move, Next and Submit first go through ShowFocusFirst, so input
 * that finds no visible focus is spent on showing it. Candidates come from the registry and are
 * filtered with the EventSystem's own reachability test, so focus and pointer agree on what can be
 * pressed. Show is where a new selection is made.
 */
#include "engine/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

namespace {

// Holds the newest instance. Each one remembers its predecessor and puts it back when destroyed
// while current.
FocusNavigation*& Slot() {
    static FocusNavigation* current = nullptr;
    return current;
}

Vector2 CentreOf(const Selectable& s) {
    const RectTransform* rt = s.gameObject().GetComponent<RectTransform>();
    return rt ? rt->worldRect().center() : Vector2::zero();
}

Vector2 Unit(FocusNavigation::Direction d) {
    switch (d) {
    case FocusNavigation::Direction::Up:
        return {0.0f, 1.0f};
    case FocusNavigation::Direction::Down:
        return {0.0f, -1.0f};
    case FocusNavigation::Direction::Left:
        return {-1.0f, 0.0f};
    case FocusNavigation::Direction::Right:
        break;
    }
    return {1.0f, 0.0f};
}

// Same-row controls whose centres differ by less than this share a row in tab order.
constexpr float kRowTolerance = 8.0f;
// Sideways distance costs this much more than distance along the move, so a control straight
// ahead wins over a nearer one off to the side.
constexpr float kAcrossWeight = 2.0f;

} // namespace

// The EventSystem is still under construction when it creates this member, so the reference is
// stored here and not used.
FocusNavigation::FocusNavigation(EventSystem& events) : events_(events), previous_(Slot()) {
    keys_.reserve(8);
    processing_.reserve(8);
    Slot() = this;
}

FocusNavigation::~FocusNavigation() {
    if (Slot() == this)
        Slot() = previous_;
}

FocusNavigation* FocusNavigation::Current() {
    return Slot();
}

Selectable* FocusNavigation::selected() const {
    return selected_.get();
}

// Tests against the canvases of the last collection; callers run CollectCanvases beforehand.
bool FocusNavigation::Reachable(Selectable& selectable) {
    return selectable.IsActive() && selectable.IsInteractable() &&
           events_.ReachableNow(&selectable.gameObject(), nullptr);
}

void FocusNavigation::CollectReachable() {
    candidates_.clear();
    events_.CollectCanvases();
    Engine& engine = events_.engine_;
    for (Selectable* s : UiRegistry::Of(engine).selectables.Ordered(engine.scenes()))
        if (Reachable(*s))
            candidates_.push_back({s, CentreOf(*s)});
}

void FocusNavigation::Show(Selectable* selectable) {
    Selectable* old = selected_.get();
    if (old && old != selectable)
        old->SetFocused(false);
    selected_ = selectable;
    // Showing null switches tracking off, so Recover will not choose a replacement for a selection
    // cleared on purpose.
    tracking_ = selectable != nullptr;
    if (!selectable)
        return;
    // Kept so that Recover can look for a neighbour after the control itself is gone.
    lastCentre_ = CentreOf(*selectable);
    visible_ = true;
    selectable->SetFocused(true);
}

void FocusNavigation::Select(Selectable* selectable) {
    Show(selectable);
}

// The selection is kept, so the next key can show it again in the same place.
void FocusNavigation::HideHighlight() {
    visible_ = false;
    if (Selectable* s = selected_.get())
        s->SetFocused(false);
}

Selectable* FocusNavigation::NearestTo(const Vector2& point) const {
    Selectable* best = nullptr;
    float bestDistance = 0.0f;
    for (const Candidate& c : candidates_) {
        const float d = (c.centre - point).sqrMagnitude();
        // The strict comparison leaves a tie with the earlier candidate; an empty list gives null.
        if (!best || d < bestDistance) {
            best = c.selectable;
            bestDistance = d;
        }
    }
    return best;
}

// Returns true when a reachable selection was already highlighted, which tells the caller to act.
// In the other cases the input is used up, even if focus has just been shown.
bool FocusNavigation::ShowFocusFirst() {
    events_.CollectCanvases();
    Selectable* current = selected_.get();
    const bool reachable = current && Reachable(*current);
    if (reachable && visible_)
        return true;
    if (reachable) {
        Show(current);
        return false;
    }
    CollectReachable();
    if (candidates_.empty())
        return false;
    // Halfway between the centre and the bottom of the screen, where main buttons sit.
    const RectTransform* rt = candidates_.front().selectable->gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
    const Vector2 size = canvas ? canvas->size() : events_.screenSize();
    // On a 1080 x 1920 canvas the point is (540, 480), with y counted from the bottom.
    Show(NearestTo({size.x * 0.5f, size.y * 0.25f}));
    return false;
}

void FocusNavigation::Move(Direction direction) {
    if (!ShowFocusFirst())
        return;
    const Vector2 from = CentreOf(*selected_.get());
    const Vector2 unit = Unit(direction);
    CollectReachable();
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (const Candidate& c : candidates_) {
        if (c.selectable == selected_.get())
            continue;
        const Vector2 d = c.centre - from;
        const float along = Vector2::Dot(d, unit);
        if (along < 1.0f)
            continue; // behind, or level with the selection
        // The size of the cross product with a unit vector is the distance sideways from the line
        // of movement.
        const float across = std::fabs(d.x * unit.y - d.y * unit.x);
        // Moving right, a control at offset (100, 0) scores 100 and one at (60, 30) scores 60 + 2
        // * 30 = 120, so the first wins although it is farther away.
        const float score = along + kAcrossWeight * across;
        if (!best || score < bestScore) {
            best = c.selectable;
            bestScore = score;
        }
    }
    if (best)
        Show(best);
}

void FocusNavigation::Next(bool backwards) {
    if (!ShowFocusFirst())
        return;
    CollectReachable();
    // Centres (300, 500), (100, 495) and (200, 400) come out as (100, 495), (300, 500), (200,
    // 400): the first two are 5 apart in height and count as one row.
    std::stable_sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
        if (std::fabs(a.centre.y - b.centre.y) > kRowTolerance)
            return a.centre.y > b.centre.y; // canvas y points up: higher first
        return a.centre.x < b.centre.x;
    });
    const auto n = static_cast<std::ptrdiff_t>(candidates_.size());
    auto at = std::find_if(candidates_.begin(), candidates_.end(),
                           [this](const Candidate& c) { return c.selectable == selected_.get(); });
    if (n == 0 || at == candidates_.end())
        return;
    const std::ptrdiff_t i = at - candidates_.begin();
    // Adding n before the second remainder handles the step back from the first entry: with n = 3
    // and i = 0, -1 % 3 is -1, and (-1 + 3) % 3 is 2, the last one.
    Show(candidates_[static_cast<size_t>(((backwards ? i - 1 : i + 1) % n + n) % n)].selectable);
}

// False also covers a call that only showed the focus and a selection that is not a Button. True
// means Press was called, not that it led to a click.
bool FocusNavigation::Submit() {
    if (!ShowFocusFirst())
        return false;
    auto* button = dynamic_cast<Button*>(selected_.get());
    if (!button)
        return false;
    events_.engine_.Guard(*button, "Submit", [button] { button->Press(); });
    return true;
}

bool FocusNavigation::StickNavigates() {
    // While the aim area is live and open to raycasts, the stick belongs to it and moves no focus.
    if (const Graphic* aim = stickAimArea.get(); aim && aim->isActiveAndEnabled() && aim->raycastTarget &&
                                                 CanvasGroup::EffectOn(aim->gameObject()).blocksRaycasts)
        return false;
    CollectReachable();
    return !candidates_.empty();
}

void FocusNavigation::SetStick(const Vector2& stick) {
    // A broken reading counts as a centred stick.
    stick_ = stick.IsFinite() ? stick : Vector2::zero();
}

void FocusNavigation::Apply(NavigationKey key) {
    switch (key) {
    case NavigationKey::Up:
        Move(Direction::Up);
        break;
    case NavigationKey::Down:
        Move(Direction::Down);
        break;
    case NavigationKey::Left:
        Move(Direction::Left);
        break;
    case NavigationKey::Right:
        Move(Direction::Right);
        break;
    case NavigationKey::Next:
        Next(false);
        break;
    case NavigationKey::Previous:
        Next(true);
        break;
    case NavigationKey::Submit:
        Submit();
        break;
    }
}

void FocusNavigation::Recover() {
    Selectable* current = selected_.get();
    if (!tracking_)
        return; // never used, or cleared
    events_.CollectCanvases();
    if (current && Reachable(*current)) {
        current->SetFocused(visible_); // a disable and enable in between cleared it
        return;
    }
    // Gone, hidden or covered: the nearest reachable control takes over, or the first one
    // that becomes reachable later.
    if (current)
        current->SetFocused(false);
    // tracking_ stays on, so with no candidate now the search is repeated in later frames.
    selected_ = nullptr;
    CollectReachable();
    if (Selectable* next = NearestTo(lastCentre_)) {
        const bool wasVisible = visible_;
        Show(next);
        // Show turns the highlight on; a selection replaced while hidden must stay hidden.
        if (!wasVisible)
            HideHighlight();
    }
}

void FocusNavigation::ReadStick(float unscaledDeltaTime) {
    // The index is also cast to Direction in `along`, so this order has to match the enum's
    // values.
    const Direction directions[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};
    auto along = [this](int d) { return Vector2::Dot(stick_, Unit(static_cast<Direction>(d))); };
    int pushed = -1;
    float furthest = kStickPress;
    for (int d = 0; d < 4; ++d)
        if (along(d) >= furthest) {
            pushed = d;
            furthest = along(d);
        }
    // Starting a push takes kStickPress, but holding it takes just kStickRelease, so a stick
    // wavering around the press point does not fire again and again.
    if (pushed < 0 && stickDirection_ >= 0 && along(stickDirection_) >= kStickRelease)
        pushed = stickDirection_; // still held, only past the release point
    if (pushed < 0) {
        stickDirection_ = -1;
        return;
    }
    bool fire = false;
    // A change of direction counts as a new push even without a release: it moves at once, then
    // waits repeatDelay before repeating.
    if (pushed != stickDirection_) {
        stickDirection_ = pushed;
        stickRepeatIn_ = repeatDelay;
        // A flick that began while the stick was aiming never navigates, even held.
        stickLatched_ = !StickNavigates();
        fire = !stickLatched_;
    } else if (!stickLatched_) {
        stickRepeatIn_ -= std::max(unscaledDeltaTime, 0.0f);
        if (stickRepeatIn_ <= 0.0f) {
            // The floor keeps a zero or negative interval from firing in every frame. The timer
            // restarts in full, so a long frame yields one move, not several.
            stickRepeatIn_ = std::max(repeatInterval, 0.01f);
            // Asked again at each repeat, since the aim area may have become active while the
            // stick was held.
            fire = StickNavigates();
        }
    }
    if (fire)
        Move(directions[pushed]);
}

void FocusNavigation::Process(float unscaledDeltaTime) {
    Recover();
    // Keys queued while these are applied, for example by a button's click listener, wait for the
    // next call.
    std::swap(keys_, processing_);
    for (NavigationKey key : processing_)
        Apply(key);
    processing_.clear();
    ReadStick(unscaledDeltaTime);
}

} // namespace engine
