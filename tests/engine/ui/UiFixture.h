/*
 * Builds the scene the UI tests share: an engine, an event system and a root canvas, with helpers
 * to create objects and play touches. Touch helpers feed the event system and then run a frame, so
 * the effects of a gesture are in place when they return. Recorder components and button listeners
 * write into one log, which tests compare as a whole.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

// Writes every pointer event it gets as "<object>.<event>".
class PressRecorder : public Behaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    // Only a reference to the log is kept, so the log must outlive the component.
    explicit PressRecorder(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

private:
    void Note(const char* what) { log_.push_back(gameObject().name + "." + what); }
    std::vector<std::string>& log_;
};

// Handles the drag events and no press events. Paired with PressRecorder on another object, it
// shows which of them a gesture was routed to.
class DragRecorder : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    explicit DragRecorder(std::vector<std::string>& log) : log_(log) {}
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }

private:
    void Note(const char* what) { log_.push_back(gameObject().name + "." + what); }
    std::vector<std::string>& log_;
};

// A running engine with its event system and one 1080x1920 canvas. Frames are fixed ticks.
class UiTest : public ::testing::Test {
protected:
    // The sink is installed before the first object is created, so errors from the scene setup are
    // collected too. Messages of other levels are dropped.
    UiTest() {
        Debug::SetSink([this](int level, std::string_view message) {
            if (level == Debug::LevelError)
                errors.emplace_back(message);
        });
        canvasObject = GameObject::Create("Canvas");
        RectTransform::Of(*canvasObject);
        canvas = canvasObject->AddComponent<Canvas>();
    }
    // The sink captures this fixture, so it is removed before the members are destroyed; a later
    // message would otherwise write into a dead object.
    ~UiTest() override { Debug::SetSink(nullptr); }

    // A centre-anchored rect under `parent` (the canvas when null), with an Image by default.
    GameObject* Make(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                     bool image = true) {
        GameObject* go = GameObject::Create(name, &(parent ? parent : canvasObject)->transform());
        RectTransform& rt = RectTransform::Of(*go);
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        if (image)
            go->AddComponent<Image>();
        return go;
    }
    // In canvas pixels, as the pointer helpers expect. The object must be alive and have a
    // RectTransform, since the result of the lookup is used unchecked.
    static Vector2 Centre(GameObject* go) { return go->GetComponent<RectTransform>()->worldRect().center(); }

    // The fixed frame time makes animations take the same number of frames on every machine.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.Tick(Engine::kHeadlessDelta);
    }
    // One pointer event per frame, as a touch screen delivers them.
    void Send(PointerPhase phase, Vector2 position) {
        events.Pointer(phase, position);
        Tick();
    }
    void Tap(Vector2 position) {
        Send(PointerPhase::Down, position);
        Send(PointerPhase::Up, position);
    }
    // Press at `from`, move in `steps` equal moves to `to`, release there.
    void Swipe(Vector2 from, Vector2 to, int steps = 5) {
        // A swipe takes steps + 2 frames. The last move already reaches the end point, so the
        // release adds no movement.
        Send(PointerPhase::Down, from);
        for (int i = 1; i <= steps; ++i)
            Send(PointerPhase::Move,
                 Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Send(PointerPhase::Up, to);
    }

    // The two lists come before the engine, so they are destroyed after it and stay valid for
    // whatever still refers to them while it shuts down. The event system is built from the engine
    // and must follow it.
    std::vector<std::string> errors;
    std::vector<std::string> log;
    Engine engine;
    EventSystem events{engine};
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace engine::test
