#pragma once

#include "engine/core/PointerPhase.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/math/Vector2.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Engine;
class GameObject;
class Transform;

// Routes the pointer to UI objects, one per engine. Pointer input is queued and handled in
// ProcessInput, before any Update of the frame. Hits are graphics' rects on active canvases:
// the highest sortingOrder first, then later siblings (and children) before earlier ones.
class EventSystem : public EngineSubsystem {
public:
    // Joins the engine's frame loop; leaves it when destroyed.
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Press-to-pointer distance, in canvas pixels, that starts a drag.
    float pixelDragThreshold = 10.0f;

    // The window size in pixels, passed on to every canvas.
    void SetScreenSize(const Vector2& screenSize);
    Vector2 screenSize() const { return screenSize_; }

    // Queues pointer input in canvas pixels (origin bottom-left, y up) for the next frame.
    void Pointer(PointerPhase phase, const Vector2& canvasPosition);
    // Handles queued input now (ProcessInput calls this).
    void Flush();

    // A full press and release at the centre of the object's rect, at once. False with `error`:
    // "missing", "inactive", "not interactable", "not a UI object", "not hit: ..." or
    // "blocked by <scene path>".
    bool Click(GameObject* target, std::string* error = nullptr);
    bool Click(std::string_view scenePath, std::string* error = nullptr);
    // Whether Click would press the object, with the same errors.
    bool Reachable(GameObject* target, std::string* error = nullptr);

    // The top-most raycast target under a canvas point (null when none).
    GameObject* RaycastTop(const Vector2& canvasPoint);

    // The primary pointer as handlers last saw it.
    const PointerEventData& pointer() const { return pointer_; }

    // Gamepad and keyboard focus over this system's canvases.
    FocusNavigation& focus() { return focus_; }

    void ProcessInput() override;

private:
    struct PointerInput {
        PointerPhase phase;
        Vector2 position;
    };

    friend class FocusNavigation;
    void CollectCanvases();
    GameObject* Raycast(const Vector2& point) const;
    // Reachable against the canvases of the last collection.
    bool ReachableNow(GameObject* target, std::string* error) const;

    void Down(PointerEventData& data, const Vector2& position);
    void Move(PointerEventData& data, const Vector2& position);
    void Up(PointerEventData& data, const Vector2& position);
    void UpdateHover(PointerEventData& data, GameObject* hit);

    template <class I> static bool Handles(const GameObject& object);
    template <class I> static GameObject* HandlerUpFrom(GameObject* object);
    template <class I, class F> void Execute(GameObject* object, const char* hook, F&& call);

    Engine& engine_;
    Vector2 screenSize_{1080.0f, 1920.0f};
    std::vector<PointerInput> queue_;
    std::vector<PointerInput> processing_;
    std::vector<Canvas*> canvases_; // front to back
    PointerEventData pointer_;
    PointerEventData clickPointer_; // Click's own, so it never disturbs a held pointer
    FocusNavigation focus_{*this};
};

} // namespace engine
