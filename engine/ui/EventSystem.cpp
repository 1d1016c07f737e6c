/*
 * Turns queued pointer input into handler calls on UI objects. Flush gathers the root overlay
 * canvases front to back, then feeds each input to Down, Move or Up, which raycast, update the
 * hover and call the nearest handler up the hierarchy. The PointerEventData passed along carries
 * the press, drag and hover state from one input to the next. Raycast reads canvases_ as last
 * collected, so CollectCanvases has to run first. Click sends a press and release through the same
 * path with a pointer of its own, after checking that the target can be reached.
 */
#include "engine/ui/EventSystem.h"

#include <cstdio>

#include "engine/content/ScenePath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

namespace {

// A component that is not a Behaviour gives null, so implementing a handler interface is not
// enough to receive calls.
const Behaviour* LiveBehaviour(const Component* c) {
    auto* b = dynamic_cast<const Behaviour*>(c);
    return b && b->isActiveAndEnabled() ? b : nullptr;
}

// The object counts as its own descendant.
bool IsSelfOrDescendant(const GameObject& object, const GameObject& ancestor) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor)
            return true;
    return false;
}

} // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    queue_.reserve(64);
    processing_.reserve(64);
    canvases_.reserve(16);
    engine_.AddSubsystem(this);
}

EventSystem::~EventSystem() {
    engine_.RemoveSubsystem(this);
}

template <class I> bool EventSystem::Handles(const GameObject& object) {
    for (const Component* c : object.components())
        if (dynamic_cast<const I*>(c) && LiveBehaviour(c))
            return true;
    return false;
}

// The search starts at the object itself and the nearest match wins, so a hit on a button's label
// can reach the button. Null in gives null out.
template <class I> GameObject* EventSystem::HandlerUpFrom(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (Handles<I>(t->gameObject()))
            return &t->gameObject();
    return nullptr;
}

// Every live component of the object implementing I gets the call. A handler may destroy
// the object or change its components, so both are re-read after each call.
template <class I, class F> void EventSystem::Execute(GameObject* object, const char* hook, F&& call) {
    if (!object)
        return;
    Ref<GameObject> keep(object);
    // Indexing with a fresh size() each pass survives a handler that adds or removes components,
    // where an iterator could dangle; `keep` turns false once the object is gone and ends the
    // loop.
    for (std::size_t i = 0; keep && i < object->components().size(); ++i) {
        Component* c = object->components()[i];
        auto* handler = dynamic_cast<I*>(c);
        auto* behaviour = dynamic_cast<Behaviour*>(c);
        if (!handler || !behaviour || !behaviour->isActiveAndEnabled())
            continue;
        engine_.Guard(*behaviour, hook, [&] { call(*handler); });
    }
}

void EventSystem::SetScreenSize(const Vector2& screenSize) {
    if (!screenSize.IsFinite())
        return;
    screenSize_ = screenSize;
    CollectCanvases(); // hands the size on now, not only with the next input
}

void EventSystem::Pointer(PointerPhase phase, const Vector2& canvasPosition) {
    if (!canvasPosition.IsFinite())
        return; // a broken driver value must not reach the handlers
    queue_.push_back({phase, canvasPosition});
}

void EventSystem::ProcessInput() {
    // Pointer input goes first: a press hides the focus highlight, so a navigation key in the same
    // frame brings the highlight back instead of moving it.
    Flush();
    focus_.Process(Time::unscaledDeltaTime());
}

void EventSystem::Flush() {
    if (queue_.empty())
        return;
    // Handlers may queue more input; that waits for the next flush.
    std::swap(queue_, processing_);
    // The raycasts below read canvases_, so it must reflect the scene as it is now.
    CollectCanvases();
    for (const PointerInput& in : processing_) {
        switch (in.phase) {
        case PointerPhase::Down:
            focus_.HideHighlight(); // a finger or the mouse took over from the pad
            Down(pointer_, in.position);
            break;
        case PointerPhase::Move:
            Move(pointer_, in.position);
            break;
        case PointerPhase::Up:
            Up(pointer_, in.position);
            break;
        }
    }
    processing_.clear();
}

void EventSystem::CollectCanvases() {
    canvases_.clear();
    // No world vector is passed, so world-space canvases take no part in pointer input.
    UiRegistry::Of(engine_).CollectRootCanvases(engine_.scenes(), screenSize_, canvases_);
    // Insertion sort keeps it allocation-free; on equal order the canvas found later (drawn
    // later) is in front.
    for (std::size_t i = 1; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        std::size_t j = i;
        // The `<=` moves a later canvas ahead of its equals: found as A(0), B(5), C(0), the list
        // becomes B, C, A.
        while (j > 0 && canvases_[j - 1]->sortingOrder <= c->sortingOrder) {
            canvases_[j] = canvases_[j - 1];
            --j;
        }
        canvases_[j] = c;
    }
}

GameObject* EventSystem::Raycast(const Vector2& point) const {
    UiRegistry& ui = UiRegistry::Of(engine_);
    for (Canvas* canvas : canvases_) {
        // Later siblings draw over earlier ones, children over their parent: front to back is
        // the hierarchy order backwards (an object's own graphics still in their order).
        const std::vector<Graphic*>& graphics = ui.GraphicsUnder(*canvas, engine_.scenes());
        for (size_t end = graphics.size(); end > 0;) {
            GameObject& go = graphics[end - 1]->gameObject();
            size_t begin = end - 1;
            // Finds the run of graphics that share one object. For graphics P, X1, X2 with both X
            // on one object, the test order is X1, X2, P.
            while (begin > 0 && &graphics[begin - 1]->gameObject() == &go)
                --begin;
            for (size_t i = begin; i < end; ++i) {
                const Graphic* g = graphics[i];
                // A graphic under a group that does not block raycasts is passed over, and the
                // search goes on to what lies behind it. The group check walks the ancestors, so
                // it comes last.
                if (g->raycastTarget && g->Raycast(point) && CanvasGroup::EffectOn(go).blocksRaycasts)
                    return &go;
            }
            end = begin;
        }
    }
    return nullptr;
}

GameObject* EventSystem::RaycastTop(const Vector2& canvasPoint) {
    CollectCanvases();
    return Raycast(canvasPoint);
}

void EventSystem::UpdateHover(PointerEventData& data, GameObject* hit) {
    // Hover belongs to the nearest enter handler, not to the graphic hit, so moving between two
    // children of one handler causes no exit and enter.
    const Ref<GameObject> enter(HandlerUpFrom<IPointerEnterHandler>(hit));
    GameObject* old = data.pointerEnter.get();
    if (enter.get() == old)
        return;
    // Stored before the calls, so both the exit and the enter handler see the new hovered object
    // in the data.
    data.pointerEnter = enter;
    Execute<IPointerExitHandler>(old, "OnPointerExit",
                                 [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    Execute<IPointerEnterHandler>(enter.get(), "OnPointerEnter",
                                  [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::Down(PointerEventData& data, const Vector2& position) {
    if (data.pressed)
        Up(data, data.position); // a second press without a release ends the first
    // Handlers may destroy objects at once (DestroyImmediate): hold weak handles only.
    const Ref<GameObject> hit(Raycast(position));
    data.position = position;
    data.delta = Vector2::zero();
    data.pressPosition = position;
    data.pointerCurrentRaycast = hit;
    data.pressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    // Set again on each press and before the handlers run, so a value that a handler puts here
    // lasts for this press only.
    data.useDragThreshold = true;
    UpdateHover(data, hit.get());

    const Ref<GameObject> downHandler(HandlerUpFrom<IPointerDownHandler>(hit.get()));
    Execute<IPointerDownHandler>(downHandler.get(), "OnPointerDown",
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // The object that handles the press down owns the press. Without one, the nearest click
    // handler does, so an object that handles only clicks can still be clicked.
    data.pointerPress =
        downHandler ? downHandler : Ref<GameObject>(HandlerUpFrom<IPointerClickHandler>(hit.get()));
    data.rawPointerPress = hit;

    // Looked up apart from the press, so the drag may belong to an ancestor of the pressed object,
    // such as a scrolling area around a button.
    data.pointerDrag = HandlerUpFrom<IDragHandler>(hit.get());
    Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.get(), "OnInitializePotentialDrag",
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(PointerEventData& data, const Vector2& position) {
    GameObject* hit = Raycast(position);
    // Must be taken before data.position is overwritten, or the delta would be zero.
    data.delta = position - data.position;
    data.position = position;
    data.pointerCurrentRaycast = hit;
    UpdateHover(data, hit);
    if (!data.pressed)
        return;
    GameObject* drag = data.pointerDrag.get();
    if (!drag)
        return;
    if (!data.dragging) {
        // Measured from the press, not from the last move. With a threshold of 10 and a press at
        // (100, 100), a move to (106, 100) is 6 away and waits; (106, 108) is exactly 10 and
        // starts the drag.
        const float distance = (position - data.pressPosition).magnitude();
        if (data.useDragThreshold && distance < pixelDragThreshold)
            return;
        Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Set after OnBeginDrag, which therefore still sees false. From here on the threshold is
        // not tested again, even if the pointer returns to where it was pressed.
        data.dragging = true;
    }
    // Dragging something else than what took the press releases the press: no click.
    GameObject* press = data.pointerPress.get();
    // An object that is both pressed and dragged skips this and stays eligible for a click on
    // release.
    if (press != drag) {
        if (press && Handles<IPointerDownHandler>(*press))
            Execute<IPointerUpHandler>(press, "OnPointerUp",
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Read from the data again, since the handlers called above may have changed or destroyed the
    // drag target.
    Execute<IDragHandler>(data.pointerDrag.get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Up(PointerEventData& data, const Vector2& position) {
    // A release without a press only updates position and hover.
    if (!data.pressed) {
        Move(data, position);
        return;
    }
    // A release at a new place first counts as a move, so hover, drag and the raycast result
    // belong to the release point. At an unchanged position the last raycast is reused.
    if (!(position.x == data.position.x && position.y == data.position.y))
        Move(data, position);
    const Ref<GameObject> hit = data.pointerCurrentRaycast;

    // Only an object that took the press hears the release.
    GameObject* press = data.pointerPress.get();
    if (press && Handles<IPointerDownHandler>(*press))
        Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Fetched again because OnPointerUp may have destroyed the object or cleared the press.
    press = data.pointerPress.get();
    GameObject* clickHandler = HandlerUpFrom<IPointerClickHandler>(hit.get());
    // The click handler under the release must be the very object that took the press. If a child
    // took it with a down handler and only its parent handles clicks, there is no click.
    if (press && press == clickHandler && data.eligibleForClick)
        Execute<IPointerClickHandler>(press, "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pressed = false;

    // The end of the drag comes after the release and the click; `dragging` and pointerDrag are
    // still set during the call, while the press is already cleared.
    if (data.dragging)
        Execute<IEndDragHandler>(data.pointerDrag.get(), "OnEndDrag",
                                 [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.pointerDrag = nullptr;
    // A touch leaves nothing hovered once lifted.
    UpdateHover(data, nullptr);
}

bool EventSystem::Reachable(GameObject* target, std::string* error) {
    CollectCanvases();
    return ReachableNow(target, error);
}

// The checks run from the object's own state to what covers it, and the first one that fails
// supplies the error.
bool EventSystem::ReachableNow(GameObject* target, std::string* error) const {
    auto fail = [error](const char* why) {
        if (error)
            *error = why;
        return false;
    };
    if (!target)
        return fail("missing");
    if (!target->activeInHierarchy())
        return fail("inactive");
    if (auto* selectable = target->GetComponent<Selectable>()) {
        if (!selectable->IsActive())
            return fail("inactive");
        if (!selectable->IsInteractable())
            return fail("not interactable");
    }
    RectTransform* rt = target->GetComponent<RectTransform>();
    if (!rt || !rt->rootCanvas())
        return fail("not a UI object");
    // One point stands for the whole object: covered at its centre, it counts as blocked even if
    // its edges are free.
    const Vector2 centre = rt->worldRect().center();
    GameObject* hit = Raycast(centre);
    if (!hit) {
        if (error) {
            char where[64];
            std::snprintf(where, sizeof where, "(%.1f, %.1f)", static_cast<double>(centre.x),
                          static_cast<double>(centre.y));
            *error = std::string("not hit: no raycast target at its centre ") + where;
        }
        return false;
    }
    // The press must land on the target, not on something in front or a handler below it.
    GameObject* taker = HandlerUpFrom<IPointerDownHandler>(hit);
    if (!taker)
        taker = HandlerUpFrom<IPointerClickHandler>(hit);
    // A target without press or click handlers passes when the hit is on it or below it, although
    // an ancestor may then take the press.
    const bool targetHandles =
        Handles<IPointerDownHandler>(*target) || Handles<IPointerClickHandler>(*target);
    if (!IsSelfOrDescendant(*hit, *target) || (targetHandles && taker != target)) {
        // Names the object that would take the press, or the hit object if nothing from it upwards
        // handles one.
        if (error)
            *error = "blocked by " + ScenePathOf(taker && taker != target ? *taker : *hit);
        return false;
    }
    return true;
}

bool EventSystem::Click(GameObject* target, std::string* error) {
    if (!Reachable(target, error))
        return false;
    const Vector2 centre = target->GetComponent<RectTransform>()->worldRect().center();
    // Starting from blank data keeps hover or press state of an earlier Click out of this one.
    clickPointer_ = PointerEventData{};
    Down(clickPointer_, centre);
    // The same position as the press, so Up does no move and no second raycast, and no drag can
    // start.
    Up(clickPointer_, centre);
    // True means the press was delivered, not that a click handler ran.
    return true;
}

bool EventSystem::Click(std::string_view scenePath, std::string* error) {
    GameObject* target = FindByScenePath(scenePath);
    if (!target) {
        if (error)
            *error = "missing: no object at '" + std::string(scenePath) + "'";
        return false;
    }
    return Click(target, error);
}

} // namespace engine
