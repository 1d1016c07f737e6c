#pragma once

#include <vector>

#include "engine/core/NavigationKey.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class EventSystem;
class Graphic;
class Selectable;

// Gamepad and keyboard focus over the UI, one per event system. It holds the selected control
// and moves it to the nearest reachable one in a direction: active, interactable, and where a
// tap at its centre would land on it (so nothing covers it and every canvas group lets the tap
// through). Submit presses the selected button as a tap would. The selected control shows its
// highlighted state and the renderer's focus marker; pointer use hides both until the next pad
// or key press. Pressed keys and the stick are queued by the window and handled in the event
// system's ProcessInput, after the pointer input of the frame.
//
// The stick is shared with aiming: it navigates only while some control is reachable and the
// aim area (stickAimArea) is not taking pointer input, i.e. inactive, not a raycast target or
// under a canvas group that blocks no raycasts. The d-pad and keys always navigate.
class FocusNavigation {
public:
    enum class Direction { Up, Down, Left, Right };

    explicit FocusNavigation(EventSystem& events);
    ~FocusNavigation();
    FocusNavigation(const FocusNavigation&) = delete;
    FocusNavigation& operator=(const FocusNavigation&) = delete;

    // The navigator of the newest event system, or null.
    static FocusNavigation* Current();

    // Stick travel that counts as a flick, and the travel it must fall back under to end it.
    static constexpr float kStickPress = 0.5f;
    static constexpr float kStickRelease = 0.3f;
    // A held direction repeats after the first delay, then at the interval (real seconds).
    float repeatDelay = 0.4f;
    float repeatInterval = 0.15f;

    // The graphic that takes the stick for aiming while it takes pointer input.
    Ref<Graphic> stickAimArea;

    // At once, for tests and automation. The first press with nothing selected (or with the
    // highlight hidden) only shows the focus: on the selection still reachable, else on the
    // control nearest the lower middle of the screen, where screens keep their main button.
    void Move(Direction direction);
    // Tab order: top to bottom, then left to right, wrapping.
    void Next(bool backwards = false);
    // Presses the selected button as a tap would; false when nothing was pressed. Like a move,
    // with the focus hidden or gone it only shows the focus.
    bool Submit();
    void Select(Selectable* selectable);
    Selectable* selected() const;
    bool highlightVisible() const { return visible_; }
    // Pointer use: the focus stays but is no longer shown.
    void HideHighlight();
    // Whether the stick navigates now (see the class comment).
    bool StickNavigates();

    // Queued for the next ProcessInput.
    void Press(NavigationKey key) { keys_.push_back(key); }
    // The stick, x right and y up in [-1, 1]; read each ProcessInput.
    void SetStick(const Vector2& stick);

    // Handles queued keys and the stick, and moves the focus off a control that went away.
    void Process(float unscaledDeltaTime);

private:
    struct Candidate {
        Selectable* selectable;
        Vector2 centre;
    };
    void CollectReachable();
    bool Reachable(Selectable& selectable);
    void Show(Selectable* selectable);
    void Apply(NavigationKey key);
    void Recover();
    void ReadStick(float unscaledDeltaTime);
    Selectable* NearestTo(const Vector2& point) const;
    // False when the press only showed the focus.
    bool ShowFocusFirst();

    EventSystem& events_;
    Ref<Selectable> selected_;
    bool visible_ = false;
    // Where the selection was, to land near it when it goes away (even destroyed).
    Vector2 lastCentre_;
    bool tracking_ = false;
    std::vector<NavigationKey> keys_;
    std::vector<NavigationKey> processing_;
    std::vector<Candidate> candidates_;
    Vector2 stick_;
    int stickDirection_ = -1; // held Direction, -1 at rest
    float stickRepeatIn_ = 0.0f;
    bool stickLatched_ = false;
    FocusNavigation* previous_ = nullptr;
};

} // namespace engine
