/*
 * Turns UI canvases into textured triangles, drawn over the screen or as transparent draws in the
 * world. For a canvas, CollectItems gathers graphics with their fade, the Draw methods write them
 * as commands into shared scratch, and Merge packs the commands into few batches. BeginFrame
 * collects the canvases and must come before the rest of the frame. World canvases are built once,
 * when the first camera collects them, and their index serves as draw id; DrawOverlay rebuilds the
 * overlay each time. Both builds use the same scratch and scale members, so one must finish before
 * the other starts.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextureAsset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

namespace {

// The default source when no resolver is set. `error` says why there is no database, or is handed
// to the load to fill.
std::shared_ptr<Texture> FromResources(const std::string& id, std::string& error) {
    AssetDatabase* db = Resources::database();
    if (!db) {
        error = "no asset database is installed";
        return nullptr;
    }
    if (auto* t = db->Load<TextureAsset>(id, &error))
        return t->texture;
    return nullptr;
}

// Where the ray from `c` at `degrees` leaves the unit square.
Vector2 Exit(const Vector2& c, float degrees) {
    // The ray meets one vertical and one horizontal side; the nearer hit, the smaller t, is where
    // it leaves. From (0.5, 0.5) at 0 degrees only dx counts, t is 0.5 and the exit is (1, 0.5).
    const float a = degrees * Mathf::Deg2Rad;
    const float dx = std::cos(a), dy = std::sin(a);
    float t = INFINITY;
    // The threshold drops a component that is zero but for rounding. In float the cosine of 90
    // degrees is about -4e-8; from the corner (0, 0) it would give t = 0 and collapse the edge
    // onto the centre.
    if (dx > 1e-6f)
        t = std::min(t, (1.0f - c.x) / dx);
    else if (dx < -1e-6f)
        t = std::min(t, -c.x / dx);
    if (dy > 1e-6f)
        t = std::min(t, (1.0f - c.y) / dy);
    else if (dy < -1e-6f)
        t = std::min(t, -c.y / dy);
    if (!std::isfinite(t))
        t = 0.0f;
    return {c.x + dx * t, c.y + dy * t};
}

// The filled part of a radial fill as a fan in the unit square: `centre` and the ring
// around it, from the start edge to the end edge. Origins are numbered as Image documents.
void RadialFan(FillMethod method, int origin, bool clockwise, float amount, Vector2& centre,
               std::vector<Vector2>& ring) {
    // Wraps any origin into 0 to 3, negative ones too: -1 becomes 3.
    origin = ((origin % 4) + 4) % 4;
    float a0 = 0.0f, a1 = 0.0f; // degrees, counter-clockwise from +x
    if (method == FillMethod::Radial360) {
        static constexpr float start[4] = {-90.0f, 0.0f, 90.0f, 180.0f}; // bottom, right, top, left
        centre = {0.5f, 0.5f};
        // a0 is the lower angle in both directions, so the ring runs counter-clockwise either way.
        // From the bottom with amount 0.25, clockwise covers -180 to -90 and counter-clockwise -90
        // to 0.
        a0 = clockwise ? start[origin] - 360.0f * amount : start[origin];
        a1 = clockwise ? start[origin] : start[origin] + 360.0f * amount;
    } else {
        const bool half = method == FillMethod::Radial180;
        // Radial180: bottom, left, top, right edge centres; Radial90: the corners from bottom left on.
        static constexpr Vector2 c180[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
        static constexpr Vector2 c90[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
        static constexpr float min180[4] = {0.0f, -90.0f, 180.0f, 90.0f};
        static constexpr float min90[4] = {0.0f, -90.0f, -180.0f, 90.0f};
        const float span = half ? 180.0f : 90.0f;
        const float lo = half ? min180[origin] : min90[origin];
        centre = half ? c180[origin] : c90[origin];
        // `lo` is where the half or quarter turn inside the square begins. A clockwise fill starts
        // from its upper end: for the bottom edge centre and amount 0.25 it covers 135 to 180.
        a0 = clockwise ? lo + span * (1.0f - amount) : lo;
        a1 = clockwise ? lo + span : lo + span * amount;
    }
    ring.clear();
    ring.push_back(Exit(centre, a0));
    float corners[4];
    int n = 0;
    static constexpr Vector2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Square corners inside the sweep must be ring points, or the straight line between two exits
    // would cut them off. A quarter from the bottom, -90 to 0, gives (0.5, 0), the corner (1, 0)
    // at -45, then (1, 0.5).
    for (const Vector2& q : square) {
        const Vector2 d = q - centre;
        // A quarter fill is centred on one of the corners, which has no direction from itself.
        if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f)
            continue;
        float phi = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Brings the angle into the turn that starts at a0, so it compares directly with a1.
        // Corners lying on either edge are left out below, because the edge exits already give
        // those points.
        while (phi <= a0)
            phi += 360.0f;
        while (phi > a0 + 360.0f)
            phi -= 360.0f;
        if (phi > a0 + 1e-3f && phi < a1 - 1e-3f)
            corners[n++] = phi;
    }
    std::sort(corners, corners + n);
    for (int i = 0; i < n; ++i)
        ring.push_back(Exit(centre, corners[i]));
    ring.push_back(Exit(centre, a1));
}

} // namespace

UiRenderer::UiRenderer(GlyphAtlas& atlas) : atlas_(atlas) {}

void UiRenderer::SetScreenSize(const Vector2& size) {
    // A size that is not finite or is below 1 keeps the previous one; the overlay's scale and
    // matrix divide by it.
    if (size.IsFinite() && size.x >= 1.0f && size.y >= 1.0f)
        screenSize_ = size;
}

void UiRenderer::SetTextureResolver(TextureResolver resolver) {
    resolver_ = std::move(resolver);
    // Cached results, misses included, came from the old resolver.
    resolved_.clear();
}

void UiRenderer::SetNamedTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    if (texture)
        named_[name] = std::move(texture);
    else
        named_.erase(name);
}

std::shared_ptr<Texture> UiRenderer::Resolve(const std::string& id) {
    if (id.empty())
        return nullptr;
    // Named textures win over the resolver and are not copied into its cache, so replacing or
    // erasing one shows at the next lookup.
    if (auto it = named_.find(id); it != named_.end())
        return it->second;
    if (auto it = resolved_.find(id); it != resolved_.end())
        return it->second;
    std::string error;
    std::shared_ptr<Texture> t = resolver_ ? resolver_(id) : FromResources(id, error);
    // A texture without pixels counts as missing. The null is cached as well, so an id warns once
    // and is not looked up again until the resolver is replaced.
    if (!t || t->width() <= 0 || t->height() <= 0) {
        Debug::LogWarning("UI texture '" + id + "' is missing, drawn white" +
                          (error.empty() ? std::string() : ": " + error));
        t = nullptr;
    }
    resolved_.emplace(id, t);
    return t;
}

void UiRenderer::CollectCanvases() {
    canvases_.clear();
    worldCanvases_.clear();
    Engine* engine = Engine::CurrentOrNull();
    if (!engine)
        return;
    UiRegistry::Of(*engine).CollectRootCanvases(engine->scenes(), screenSize_, canvases_, &worldCanvases_);
    // Back to front; on equal order the canvas found later is in front, as for hit tests.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void UiRenderer::CollectItems(Canvas& canvas) {
    items_.clear();
    tints_.clear();
    Engine* engine = Engine::CurrentOrNull();
    if (!engine)
        return;
    UiRegistry& ui = UiRegistry::Of(*engine);
    SceneManager& scenes = engine->scenes();
    const Transform* top = &canvas.transform();
    // True for the canvas's own transform and everything under it.
    auto below = [top](const Transform* t) {
        for (; t; t = t->parent())
            if (t == top)
                return true;
        return false;
    };
    focusRects_.clear();
    for (const Selectable* s : ui.selectables.Ordered(scenes)) {
        if (!below(&s->transform()))
            continue;
        // A graphic that several selectables target gets one entry for each, and TintOf multiplies
        // them.
        if (const Graphic* target = s->targetGraphic.get())
            tints_.emplace_back(target, s->currentTint());
        if (const RectTransform* rt = s->gameObject().GetComponent<RectTransform>(); rt && s->hasFocus())
            focusRects_.push_back(rt->worldRect());
    }
    // Each object's own groups: their alphas multiplied, and whether one ignores those above.
    groupOn_.clear();
    for (const CanvasGroup* group : ui.groups.Ordered(scenes)) {
        // The first group on an object starts the entry at alpha 1; further ones multiply into it,
        // so two groups of 0.5 give 0.25.
        auto& [alpha, ignoreParents] = groupOn_.try_emplace(&group->gameObject(), 1.0f, false).first->second;
        alpha *= group->alpha();
        ignoreParents = ignoreParents || group->ignoreParentGroups;
    }
    for (const Graphic* g : ui.GraphicsUnder(canvas, scenes)) {
        // Groups from the graphic up to the canvas, none above it.
        float alpha = 1.0f;
        if (!groupOn_.empty())
            for (const Transform* t = &g->transform(); t; t = t->parent()) {
                if (auto it = groupOn_.find(&t->gameObject()); it != groupOn_.end()) {
                    // The group's own alpha counts before the walk stops. With 0.5 on the graphic
                    // and 0.8 on its panel the result is 0.4; if the panel ignores its parents,
                    // groups higher up add nothing.
                    alpha *= it->second.first;
                    if (it->second.second)
                        break;
                }
                // Tested after the lookup, so groups on the canvas object itself still count.
                if (t == top)
                    break;
            }
        items_.push_back({g, alpha});
    }
}

Color UiRenderer::TintOf(const Graphic& g) const {
    Color tint = Color::white();
    for (const auto& [target, c] : tints_)
        if (target == &g)
            tint = tint * c;
    return tint;
}

void UiRenderer::BeginFrame() {
    atlas_.BeginFrame();
    // One walk for both kinds; the overlay is built after the cameras, the world canvases at
    // the first camera that looks for them.
    CollectCanvases();
    // Makes the first camera that collects this frame build the world canvases anew; later cameras
    // reuse that result.
    worldBuilt_ = false;
    worldStats_ = {};
    world_.clear();
}

// Writes one canvas into the command scratch and returns how many graphics produced a quad. `clip`
// is in scaled units; null, as for world canvases, skips the off-screen test.
int UiRenderer::AddCanvas(Canvas& canvas, const Rect* clip) {
    int drawn = 0;
    scale_ = canvas.scaleFactor();
    CollectItems(canvas);
    for (const Item& item : items_) {
        const Graphic& g = *item.graphic;
        RectTransform* rt = g.rectTransform();
        if (!rt)
            continue;
        const Rect w = rt->worldRect();
        const Rect r(w.x * scale_, w.y * scale_, w.width * scale_, w.height * scale_);
        Color c = g.color * TintOf(g);
        // The group fade comes on top of the graphic's own alpha and tint: 0.8 x 1 x 0.5 gives
        // 0.4.
        c.a *= item.alpha;
        if (!(c.a > 0.0f))
            continue; // invisible, though it still takes hits
        const Color32 color(c);
        const int before = quads_;
        // Each graphic starts its own command even when the texture stays the same, so Merge can
        // test overlap graphic by graphic.
        newCommand_ = true;
        // Text comes before the rect test because its glyphs may run past the rect: an empty or
        // off-screen rect can still show some.
        if (auto* text = dynamic_cast<const Text*>(&g)) {
            DrawText(*text, r, color, item.alpha);
        } else if ((clip && !r.Overlaps(*clip)) || r.width <= 0.0f || r.height <= 0.0f) {
            continue;
        } else if (auto* image = dynamic_cast<const Image*>(&g)) {
            DrawImage(*image, r, color);
        } else if (auto* raw = dynamic_cast<const RawImage*>(&g)) {
            DrawRawImage(*raw, r, color);
        }
        if (quads_ > before)
            ++drawn;
    }
    // Markers follow all of the canvas's graphics, so they lie on top, and they are not part of
    // the returned count.
    for (const Rect& focus : focusRects_)
        DrawFocusMarker(
            Rect(focus.x * scale_, focus.y * scale_, focus.width * scale_, focus.height * scale_));
    return drawn;
}

// A dark band outside a bright one, so the focus shows on light and dark screens alike.
void UiRenderer::DrawFocusMarker(const Rect& r) {
    const Texture* white = atlas_.texture().get();
    // A zero-size area on the atlas's white spot: every corner samples the same point, so the
    // vertex colour alone shows, and plain fills can share batches with text.
    const Rect uv(atlas_.whiteU(), atlas_.whiteV(), 0.0f, 0.0f);
    auto ring = [&](float inset, float width, Color32 color) {
        // `inset` is the gap between the rect and the band. At scale 1, a rect of 200 x 50 at
        // (100, 100) gets a bright band with outer rect 224 x 74 at (88, 88), then a dark one of
        // 240 x 90 at (80, 80).
        const Rect o(r.x - inset - width, r.y - inset - width, r.width + 2.0f * (inset + width),
                     r.height + 2.0f * (inset + width));
        Quad(white, Rect(o.x, o.y, o.width, width), uv, color);
        Quad(white, Rect(o.x, o.yMax() - width, o.width, width), uv, color);
        // The side bars stop short of the top and bottom bars; overlapping corners would blend the
        // translucent dark band twice.
        Quad(white, Rect(o.x, o.y + width, width, o.height - 2.0f * width), uv, color);
        Quad(white, Rect(o.xMax() - width, o.y + width, width, o.height - 2.0f * width), uv, color);
    };
    const float bright = 12.0f * scale_, dark = 8.0f * scale_;
    // Both rings use one texture, so they form a single command, apart from the last graphic's.
    newCommand_ = true;
    ring(0.0f, bright, Color32(255, 214, 10, 255));
    ring(bright, dark, Color32(20, 20, 30, 230));
}

// Collects the canvases itself, so the overlay can be built without BeginFrame.
void UiRenderer::Build(int viewportWidth, int viewportHeight) {
    CollectCanvases();
    BuildOverlay(viewportWidth, viewportHeight);
}

// Works on the canvases collected last and starts all overlay output afresh, so repeated calls do
// not add up.
void UiRenderer::BuildOverlay(int viewportWidth, int viewportHeight) {
    stats_ = {};
    quads_ = 0;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    commands_.clear();
    parts_.clear();
    partIndices_.clear();
    // Framebuffer pixels per screen unit, by the tighter side: a 1280 x 720 viewport for a 1920 x
    // 1080 screen gives 0.667. A viewport side of 0 counts as 1, which keeps the scale above zero.
    pixelScale_ = std::min(static_cast<float>(std::max(viewportWidth, 1)) / screenSize_.x,
                           static_cast<float>(std::max(viewportHeight, 1)) / screenSize_.y);
    const Rect screen(0.0f, 0.0f, screenSize_.x, screenSize_.y);
    for (Canvas* canvas : canvases_) {
        ++stats_.canvases;
        stats_.graphics += AddCanvas(*canvas, &screen);
    }
    Merge(vertices_, indices_, batches_);
    stats_.quads = quads_;
    stats_.batches = static_cast<int>(batches_.size());
}

void UiRenderer::BuildWorld() {
    // Set before the early return, so a frame builds at most once.
    worldBuilt_ = true;
    world_.clear();
    worldVertices_.clear();
    worldIndices_.clear();
    worldBatches_.clear();
    if (worldCanvases_.empty())
        return;
    quads_ = 0;
    // Canvas pixels are the object's local units; glyphs rasterise at their canvas size.
    pixelScale_ = 1.0f;
    for (Canvas* canvas : worldCanvases_) {
        const Matrix4x4 m = canvas->canvasToWorldMatrix();
        bool finite = true;
        for (int i = 0; i < 16; ++i)
            finite = finite && std::isfinite(m[i]);
        if (!finite)
            continue;
        ++worldStats_.canvases;
        // Commands are cleared per canvas, so Merge never joins two canvases and each keeps a
        // batch range of its own that can be sorted by depth.
        commands_.clear();
        parts_.clear();
        partIndices_.clear();
        worldStats_.graphics += AddCanvas(*canvas, nullptr);
        if (commands_.empty())
            continue;
        // These sizes mark where the canvas's output begins, for its bounds, its batch range and
        // the rollback below.
        const size_t firstBatch = worldBatches_.size(), firstVertex = worldVertices_.size(),
                     firstIndex = worldIndices_.size();
        // Merging comes before the move to world space because its overlap test compares flat
        // canvas rects.
        Merge(worldVertices_, worldIndices_, worldBatches_);
        Vector3 lo(INFINITY, INFINITY, INFINITY), hi(-INFINITY, -INFINITY, -INFINITY);
        for (size_t v = firstVertex; v < worldVertices_.size(); ++v) {
            DynamicVertex& d = worldVertices_[v];
            const Vector3 p = m.MultiplyPoint3x4(Vector3(d.x, d.y, 0.0f));
            d.x = p.x;
            d.y = p.y;
            d.z = p.z;
            lo = Vector3::Min(lo, p);
            hi = Vector3::Max(hi, p);
        }
        if (!lo.IsFinite() || !hi.IsFinite()) {
            // A broken rect below the canvas: drop the canvas rather than sort and cull NaNs.
            worldVertices_.resize(firstVertex);
            worldIndices_.resize(firstIndex);
            worldBatches_.resize(firstBatch);
            continue;
        }
        // The position in world_ becomes the draw id. Bounds are stored as centre and half size:
        // corners (0, 0, 0) and (4, 2, 0) give centre (2, 1, 0) and extents (2, 1, 0).
        world_.push_back({canvas->gameObject().layer(), firstBatch, worldBatches_.size() - firstBatch,
                          (lo + hi) * 0.5f, (hi - lo) * 0.5f});
    }
    worldStats_.quads = quads_;
}

void UiRenderer::CollectTransparent(const Camera& camera, const RenderView& view, const ViewFrustum& frustum,
                                    std::vector<TransparentDraw>& out) {
    if (worldCanvases_.empty())
        return;
    if (!worldBuilt_)
        BuildWorld();
    for (size_t i = 0; i < world_.size(); ++i) {
        const WorldCanvas& w = world_[i];
        if (!camera.DrawsLayer(w.layer))
            continue;
        if (!frustum.Overlaps(w.center, w.extents)) {
            // Counted per camera, so one canvas can add several in a frame.
            ++worldStats_.culled;
            continue;
        }
        // GL view space looks down -Z.
        const float depth = -(view.view.m20 * w.center.x + view.view.m21 * w.center.y +
                              view.view.m22 * w.center.z + view.view.m23);
        // The whole canvas sorts by the depth of its bounds' centre, so it is ordered as one piece
        // against other transparent draws.
        out.push_back({depth, this, static_cast<uint32_t>(i)});
    }
}

void UiRenderer::DrawTransparent(const TransparentDraw* draws, size_t count, const RenderView& view,
                                 RenderBackend& backend) {
    DynamicBatch batch;
    batch.matrix = view.projection * view.view;
    batch.depthTest = true;
    drawVertices_.clear();
    drawIndices_.clear();
    const Texture* current = nullptr;
    // Sends the gathered run under the current texture and empties it; with nothing gathered it
    // does nothing, as at the first texture.
    auto flush = [&] {
        if (drawIndices_.empty())
            return;
        batch.vertices = drawVertices_.data();
        batch.vertexCount = drawVertices_.size();
        batch.indices = drawIndices_.data();
        batch.indexCount = drawIndices_.size();
        batch.texture = current;
        backend.DrawDynamic(batch);
        ++worldStats_.batches;
        drawVertices_.clear();
        drawIndices_.clear();
    };
    // Canvases in the order given, each one's batches in its own order: joining neighbours
    // with one texture keeps that order, so the picture is the same.
    for (size_t d = 0; d < count; ++d) {
        // Skips draws of other features and ids outside the canvases built this frame.
        if (draws[d].feature != this || draws[d].id >= world_.size())
            continue;
        const WorldCanvas& w = world_[draws[d].id];
        ++worldStats_.drawn;
        for (size_t b = w.firstBatch; b < w.firstBatch + w.batchCount; ++b) {
            const Batch& src = worldBatches_[b];
            // Only a change of texture ends a run: batches A, B of one canvas and B, A of the next
            // take three draws, with the two Bs joined.
            if (src.texture != current) {
                flush();
                current = src.texture;
            }
            // Batch indices count from the batch's first vertex, so they move up by what the run
            // already holds.
            const auto base = static_cast<uint32_t>(drawVertices_.size());
            drawVertices_.insert(
                drawVertices_.end(), worldVertices_.begin() + static_cast<std::ptrdiff_t>(src.firstVertex),
                worldVertices_.begin() + static_cast<std::ptrdiff_t>(src.firstVertex + src.vertexCount));
            for (size_t i = src.firstIndex; i < src.firstIndex + src.indexCount; ++i)
                drawIndices_.push_back(worldIndices_[i] + base);
        }
    }
    // The last run has no texture change after it to send it.
    flush();
}

void UiRenderer::DrawOverlay(const RenderView& viewport, RenderBackend& backend) {
    BuildOverlay(viewport.width, viewport.height);
    if (batches_.empty())
        return;
    backend.BeginView(viewport, SceneLighting{});
    Matrix4x4 m = Matrix4x4::identity();
    // Maps screen units to clip space with y up: x = 0 goes to -1 and x = screenSize_.x to 1,
    // likewise for y.
    m(0, 0) = 2.0f / screenSize_.x;
    m(1, 1) = 2.0f / screenSize_.y;
    m(0, 3) = -1.0f;
    m(1, 3) = -1.0f;
    for (const Batch& b : batches_) {
        DynamicBatch d;
        // The batch's indices count from its own first vertex, so the vertex pointer must start
        // there too.
        d.vertices = vertices_.data() + b.firstVertex;
        d.vertexCount = b.vertexCount;
        d.indices = indices_.data() + b.firstIndex;
        d.indexCount = b.indexCount;
        d.texture = b.texture;
        d.matrix = m;
        backend.DrawDynamic(d);
    }
}

// Makes sure the last command uses this texture, opening one when a new graphic begins or the
// texture changes. It must run before Vertex, which counts into that last command.
void UiRenderer::Reserve(const Texture* texture) {
    if (newCommand_ || commands_.empty() || commands_.back().texture != texture)
        commands_.push_back({texture, parts_.size(), 0, partIndices_.size(), 0});
    newCommand_ = false;
}

void UiRenderer::Vertex(float x, float y, float u, float v, Color32 c) {
    parts_.push_back({x, y, 0.0f, u, v, c.r, c.g, c.b, c.a});
    ++commands_.back().vertexCount;
}

// Each graphic's quads are one command. A command joins the latest batch with its texture
// when nothing drawn in the batches after that one overlaps it: the picture stays the same
// and the draw calls drop (a lobby's icons, panels and labels interleave textures).
void UiRenderer::Merge(std::vector<DynamicVertex>& vertices, std::vector<uint32_t>& indices,
                       std::vector<Batch>& batches) {
    std::vector<Rect>& bounds = bounds_;
    bounds.resize(commands_.size());
    for (size_t c = 0; c < commands_.size(); ++c) {
        const Batch& cmd = commands_[c];
        // Starts inside out, so the first vertex sets all four sides.
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (size_t v = cmd.firstVertex; v < cmd.firstVertex + cmd.vertexCount; ++v) {
            x0 = std::min(x0, parts_[v].x);
            x1 = std::max(x1, parts_[v].x);
            y0 = std::min(y0, parts_[v].y);
            y1 = std::max(y1, parts_[v].y);
        }
        bounds[c] = Rect::MinMaxRect(x0, y0, x1, y1);
    }
    groups_.clear();
    for (size_t c = 0; c < commands_.size(); ++c) {
        size_t target = groups_.size();
        // Joining an earlier group draws this command before the groups after it, so the search
        // goes back only while none of their members overlap it. Panel A, label B, icon A clear of
        // the label gives A, B; an icon over the label gives A, B, A.
        for (size_t g = groups_.size(); g-- > 0;) {
            // The texture is compared before the overlap: members of one group keep their order,
            // so overlapping there is harmless.
            if (groups_[g].texture == commands_[c].texture) {
                target = g;
                break;
            }
            const bool blocked = std::any_of(groups_[g].members.begin(), groups_[g].members.end(),
                                             [&](size_t m) { return bounds[m].Overlaps(bounds[c]); });
            if (blocked)
                break;
        }
        if (target == groups_.size())
            groups_.push_back({commands_[c].texture, {}});
        groups_[target].members.push_back(c);
    }
    for (const Group& g : groups_) {
        // Output is appended, not replaced: BuildWorld lets one canvas follow another in the same
        // arrays.
        Batch out{g.texture, vertices.size(), 0, indices.size(), 0};
        for (size_t m : g.members) {
            const Batch& cmd = commands_[m];
            // Command indices count from the command's first vertex and here become relative to
            // the batch: the second quad's 0 to 3 turn into 4 to 7.
            const auto rebase = static_cast<uint32_t>(out.vertexCount);
            vertices.insert(vertices.end(), parts_.begin() + static_cast<std::ptrdiff_t>(cmd.firstVertex),
                            parts_.begin() + static_cast<std::ptrdiff_t>(cmd.firstVertex + cmd.vertexCount));
            for (size_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; ++i)
                indices.push_back(partIndices_[i] + rebase);
            out.vertexCount += cmd.vertexCount;
            out.indexCount += cmd.indexCount;
        }
        batches.push_back(out);
    }
}

void UiRenderer::Quad(const Texture* texture, const Rect& r, const Rect& uv, Color32 color) {
    Reserve(texture);
    // Taken before the corners are added, so it is the index of this quad's first vertex within
    // its command.
    const auto base = static_cast<uint32_t>(commands_.back().vertexCount);
    Vertex(r.xMin(), r.yMin(), uv.xMin(), uv.yMin(), color);
    Vertex(r.xMin(), r.yMax(), uv.xMin(), uv.yMax(), color);
    Vertex(r.xMax(), r.yMax(), uv.xMax(), uv.yMax(), color);
    Vertex(r.xMax(), r.yMin(), uv.xMax(), uv.yMin(), color);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        partIndices_.push_back(base + i);
    commands_.back().indexCount += 6;
    ++quads_;
}

void UiRenderer::Fan(const Texture* texture, const Vector2& centre, const std::vector<Vector2>& ring,
                     const Rect& r, const Rect& uv, Color32 color) {
    // One triangle needs the centre and two ring points.
    if (ring.size() < 2)
        return;
    Reserve(texture);
    const auto base = static_cast<uint32_t>(commands_.back().vertexCount);
    // The same unit position picks the place in the rect and in the texture, so a partial fill
    // uncovers the picture without stretching it.
    auto put = [&](const Vector2& n) {
        Vertex(r.x + n.x * r.width, r.y + n.y * r.height, uv.x + n.x * uv.width, uv.y + n.y * uv.height,
               color);
    };
    put(centre);
    for (const Vector2& p : ring)
        put(p);
    // Ring point i sits at base + i, after the centre. Three ring points give the triangles 0, 1,
    // 2 and 0, 2, 3; a ring of n points gives n - 1.
    for (uint32_t i = 1; i < ring.size(); ++i) {
        partIndices_.push_back(base);
        partIndices_.push_back(base + i);
        partIndices_.push_back(base + i + 1);
        commands_.back().indexCount += 3;
    }
    // A whole fan counts as one quad, which is enough for AddCanvas to see that something was
    // drawn.
    ++quads_;
}

void UiRenderer::DrawImage(const Image& image, const Rect& rect, Color32 color) {
    const Sprite* sprite = image.sprite.empty() ? nullptr : image.sprite.get();
    std::shared_ptr<Texture> tex = sprite ? Resolve(sprite->texture) : nullptr;
    Rect uv(0, 0, 1, 1);
    // Commands keep only this raw pointer, so the texture's entry in the lookup maps has to last
    // until the batches are drawn.
    const Texture* drawWith = tex.get();
    // A sprite rect is in texture pixels: 32 x 32 at (32, 0) of a 64 x 32 texture gives uv (0.5,
    // 0, 0.5, 1). Without a positive size the whole texture is used.
    if (tex && sprite->rect.width > 0.0f && sprite->rect.height > 0.0f) {
        const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        uv =
            Rect(sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.width / tw, sprite->rect.height / th);
    }
    // No sprite or no texture: the image becomes a plain area in its own colour.
    if (!drawWith) {
        drawWith = atlas_.texture().get();
        uv = Rect(atlas_.whiteU(), atlas_.whiteV(), 0.0f, 0.0f);
    }
    Rect r = rect;
    if (image.preserveAspect && sprite && sprite->rect.height > 0.0f && r.height > 0.0f &&
        (image.type == ImageType::Simple || image.type == ImageType::Filled)) {
        const float spriteRatio = sprite->rect.width / sprite->rect.height;
        const float rectRatio = r.width / r.height;
        const RectTransform* rt = image.rectTransform();
        const Vector2 pivot = rt ? rt->pivot : Vector2(0.5f, 0.5f);
        // A sprite wider than the rect keeps the width and loses height, otherwise the reverse,
        // and the pivot shares out the spare room. A 2:1 sprite in 200 x 200 becomes 200 x 100,
        // moved up by 50 with pivot 0.5.
        if (spriteRatio > rectRatio) {
            const float h = r.width / spriteRatio;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            const float w = r.height * spriteRatio;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    if (image.type != ImageType::Filled) {
        Quad(drawWith, r, uv, color);
        return;
    }
    const float f = image.fillAmount();
    if (f <= 0.0f)
        return;
    switch (image.fillMethod) {
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
        const bool horizontal = image.fillMethod == FillMethod::Horizontal;
        const bool fromFar = image.fillOrigin == 1; // right or top
        Rect part = r, partUv = uv;
        if (horizontal) {
            // Rect and uv shrink by the same share, so the picture is cut rather than squeezed:
            // width 200 at 0.25 shows 50, and from the far side both parts are moved to end at the
            // right edge.
            part.width = r.width * f;
            partUv.width = uv.width * f;
            if (fromFar) {
                part.x = r.xMax() - part.width;
                partUv.x = uv.xMax() - partUv.width;
            }
        } else {
            part.height = r.height * f;
            partUv.height = uv.height * f;
            if (fromFar) {
                part.y = r.yMax() - part.height;
                partUv.y = uv.yMax() - partUv.height;
            }
        }
        Quad(drawWith, part, partUv, color);
        break;
    }
    default: {
        // A full radial fill is the whole rect, so a plain quad does and the fan only handles
        // partial amounts.
        if (f >= 1.0f) {
            Quad(drawWith, r, uv, color);
            break;
        }
        Vector2 centre;
        RadialFan(image.fillMethod, image.fillOrigin, image.fillClockwise, f, centre, ring_);
        Fan(drawWith, centre, ring_, r, uv, color);
        break;
    }
    }
}

void UiRenderer::DrawRawImage(const RawImage& raw, const Rect& rect, Color32 color) {
    // A texture object set directly wins over the id, which is then not looked up.
    std::shared_ptr<Texture> tex = raw.textureObject ? raw.textureObject : Resolve(raw.texture);
    if (tex) {
        Quad(tex.get(), rect, raw.uvRect, color);
    } else {
        Quad(atlas_.texture().get(), rect, Rect(atlas_.whiteU(), atlas_.whiteV(), 0.0f, 0.0f), color);
    }
}

void UiRenderer::DrawText(const Text& text, const Rect& rect, Color32 color, float alpha) {
    if (text.text.empty() || text.fontSize <= 0)
        return;
    TextStyle style;
    style.fontSize = static_cast<float>(text.fontSize) * scale_;
    // The raster size follows the real pixels while the layout size stays in screen units: font
    // size 20 at canvas scale 1.5 is laid out at 30, and with pixelScale_ 0.5 is rasterised at 15.
    style.pixelSize = static_cast<int>(std::lround(style.fontSize * pixelScale_));
    style.anchor = style.lineAlignment = text.alignment;
    style.lineSpacing = std::isfinite(text.lineSpacing) ? text.lineSpacing : 1.0f;
    style.wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    style.truncate = text.verticalOverflow == VerticalWrapMode::Truncate;
    style.richText = text.richText;
    style.color = color;
    // `color` already contains the fade; colours from tags replace it, so the group alpha is
    // passed separately for them.
    style.alphaScale = alpha;
    style.snap = pixelScale_;
    glyphs_.clear();
    TextLayout::Build(atlas_, text.text, style, rect, glyphs_);
    const Texture* tex = atlas_.texture().get();
    // The glyphs share the atlas texture, so after the first quad opens a command the rest of the
    // text joins it.
    for (const GlyphQuad& q : glyphs_)
        Quad(tex, Rect(q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0), Rect(q.u0, q.v0, q.u1 - q.u0, q.v1 - q.v0),
             q.color);
}

} // namespace engine
