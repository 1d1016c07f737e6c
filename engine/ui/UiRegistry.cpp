/*
 * Finds the root canvases and groups the live graphics under them. CollectRootCanvases has to run
 * first, because GraphicsUnder maps only the roots it stored and gives an empty list for any other
 * canvas.
 */
#include "engine/ui/UiRegistry.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

UiRegistry& UiRegistry::Of(Engine& engine) {
    return engine.Extension<UiRegistry>();
}

namespace {
// The first canvas of its object with no canvas at all (enabled or not) above it.
bool IsRoot(const Canvas& canvas) {
    if (canvas.GetComponent<Canvas>() != &canvas)
        return false;
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>())
            return false;
    return true;
}
} // namespace

void UiRegistry::CollectRootCanvases(SceneManager& scenes, const Vector2& screenSize,
                                     std::vector<Canvas*>& overlay, std::vector<Canvas*>* world) {
    roots_.clear();
    for (Canvas* canvas : canvases.Ordered(scenes)) {
        if (!IsRoot(*canvas))
            continue;
        // World-space roots are stored even when the caller passes no list for them, so
        // GraphicsUnder can still serve them.
        roots_.push_back(canvas);
        if (!canvas->worldSpace()) {
            // World-space canvases neither cover the screen nor take touches.
            canvas->SetScreenSize(screenSize);
            overlay.push_back(canvas);
        } else if (world) {
            world->push_back(canvas);
        }
    }
}

const std::vector<Graphic*>& UiRegistry::GraphicsUnder(const Canvas& root, SceneManager& scenes) {
    const std::vector<Graphic*>& all = graphics.Ordered(scenes);
    if (!mapped_ || mappedRevision_ != graphics.revision() || mappedRoots_ != roots_) {
        mapped_ = true;
        mappedRevision_ = graphics.revision();
        mappedRoots_ = roots_;
        under_.clear();
        std::unordered_map<const Transform*, std::vector<Graphic*>*> byTransform;
        // The pointers into under_ survive later insertions, since unordered_map does not move its
        // elements when it rehashes.
        for (const Canvas* c : roots_)
            byTransform.emplace(&c->transform(), &under_[c]);
        // The walk starts at the graphic's own transform, so one on the canvas object itself
        // counts. A graphic with no collected root above it lands in no list.
        for (Graphic* g : all)
            for (const Transform* t = &g->transform(); t; t = t->parent())
                if (auto it = byTransform.find(t); it != byTransform.end()) {
                    it->second->push_back(g);
                    break;
                }
    }
    // The result refers into the cache, which a rebuild clears, so don't hold it across a later
    // call.
    auto it = under_.find(&root);
    return it == under_.end() ? none_ : it->second;
}

} // namespace engine
