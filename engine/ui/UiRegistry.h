#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/HierarchyList.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Engine;
class Graphic;
class Selectable;

// The canvases, graphics, canvas groups and selectables enabled on active objects of one
// engine; they join and leave themselves, so drawing and pointer routing never walk the
// scenes to find them.
class UiRegistry {
public:
    HierarchyList<Canvas> canvases;
    HierarchyList<Graphic> graphics;
    HierarchyList<CanvasGroup> groups;
    HierarchyList<Selectable> selectables;

    static UiRegistry& Of(Engine& engine);

    // The root canvases in hierarchy order (a canvas with another canvas above it belongs to
    // that one; a disabled canvas still hides what is below it), each told `screenSize`:
    // overlay ones to `overlay`, world-space ones to `world` when given.
    void CollectRootCanvases(SceneManager& scenes, const Vector2& screenSize, std::vector<Canvas*>& overlay,
                             std::vector<Canvas*>* world = nullptr);
    // The live graphics below a root canvas of the last collection (nested canvases
    // included), in hierarchy order. Rebuilt only when a graphic joined or left, an object
    // moved in the hierarchy or the root canvases changed.
    const std::vector<Graphic*>& GraphicsUnder(const Canvas& root, SceneManager& scenes);

private:
    std::vector<Canvas*> roots_;
    std::vector<Canvas*> mappedRoots_;
    unsigned mappedRevision_ = 0;
    bool mapped_ = false;
    std::unordered_map<const Canvas*, std::vector<Graphic*>> under_;
    std::vector<Graphic*> none_;
};

} // namespace engine
