/*
 * Turns boxes and quads into a walkable surface with Recast, packs it into one Detour tile, and
 * answers nearest-point and path queries on it. Bake chains two halves: BakeTileData makes the
 * tile bytes and FromTileData builds a usable NavMesh over them, so fresh and stored tiles load
 * the same way. The queries share one filter, which lets through the polygons that BakeTileData
 * flagged with kWalkFlag; the crowd works on the same mesh with a copy of it. The Recast stages
 * must keep their order, since later ones read what earlier ones produced.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include "engine/core/Debug.h"
#include "engine/nav/NavMeshTileCheck.h"

// SamplePosition hands polygon refs out through an unsigned int pointer, so 64-bit refs would lose
// their upper half there.
static_assert(sizeof(dtPolyRef) == sizeof(unsigned int), "poly refs are 32-bit in this build");

namespace engine {

namespace {

// Beyond this a bake would need gigabytes; level geometry never gets near it.
constexpr long long kMaxGridCells = 4096LL * 4096LL;

// Three floats a vertex, three indices a triangle. `walkable` grows in step with `tris`, while
// `areas` stays empty until BakeTileData sizes it.
struct TriangleSoup {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    std::vector<bool> walkable; // per triangle
};

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

int AddVertex(TriangleSoup& soup, const Vector3& v) {
    soup.verts.insert(soup.verts.end(), {v.x, v.y, v.z});
    return static_cast<int>(soup.verts.size() / 3 - 1);
}

// Recast decides walkability from the winding, so every face is wound to point away from
// `inside` (the box centre, or a point below a quad).
void AddTriangle(TriangleSoup& soup, int a, int b, int c, const Vector3& inside, bool walkable) {
    auto at = [&](int i) { return Vector3(soup.verts[i * 3], soup.verts[i * 3 + 1], soup.verts[i * 3 + 2]); };
    const Vector3 va = at(a), vb = at(b), vc = at(c);
    const Vector3 n = Vector3::Cross(vb - va, vc - va);
    const Vector3 centroid = (va + vb + vc) / 3.0f;
    // A negative product means the normal points towards `inside`. For a level quad with half
    // extents of 1, the triangle (-1,0,-1), (1,0,-1), (1,0,1) has the normal (0,-4,0) and a
    // centroid one unit above `inside`; the product is -4, so b and c change places.
    if (Vector3::Dot(n, centroid - inside) < 0)
        std::swap(b, c);
    soup.tris.insert(soup.tris.end(), {a, b, c});
    soup.walkable.push_back(walkable);
}

void AddSource(TriangleSoup& soup, const NavMeshBuildSource& s) {
    const Vector3 h = s.halfExtents;
    auto corner = [&](float x, float y, float z) {
        return s.center + s.rotation * Vector3(x * h.x, y * h.y, z * h.z);
    };
    if (s.shape == NavMeshSourceShape::Quad) {
        const int a = AddVertex(soup, corner(-1, 0, -1)), b = AddVertex(soup, corner(1, 0, -1));
        const int c = AddVertex(soup, corner(1, 0, 1)), d = AddVertex(soup, corner(-1, 0, 1));
        // Follows the quad's rotation, so the face points along the quad's own up. Turned upside
        // down, it fails any slope limit below 90 degrees.
        const Vector3 below = s.center - s.rotation * Vector3::up();
        AddTriangle(soup, a, b, c, below, s.walkable);
        AddTriangle(soup, a, c, d, below, s.walkable);
        return;
    }
    int v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = AddVertex(soup, corner(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f));
    // Faces as quads of corner indices (bit 0: x, bit 1: y, bit 2: z).
    static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    // The table lists corners in order round a face, so the cut along f[0]-f[2] is a true
    // diagonal. The direction of that order does not matter, as AddTriangle corrects the winding.
    for (const auto& f : kFaces) {
        AddTriangle(soup, v[f[0]], v[f[1]], v[f[2]], s.center, s.walkable);
        AddTriangle(soup, v[f[0]], v[f[2]], v[f[3]], s.center, s.walkable);
    }
}

std::string CheckInput(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& st) {
    if (sources.empty())
        return "no build sources";
    const float values[] = {st.cellSize,      st.cellHeight,     st.agentRadius,   st.agentHeight,
                            st.agentMaxClimb, st.agentMaxSlope,  st.edgeMaxLength, st.edgeMaxError,
                            st.regionMinSize, st.regionMergeSize};
    // NaN compares false with everything, so `v < 0` alone would let it through. Zero passes here
    // and is checked next where it matters.
    for (float v : values)
        if (!std::isfinite(v) || v < 0)
            return "settings hold a negative or non-finite value";
    if (st.cellSize <= 0 || st.cellHeight <= 0 || st.agentHeight <= 0)
        return "cell size, cell height and agent height must be positive";
    if (st.maxAgents < 1 || st.maxAgents > 4096)
        return "maxAgents must be between 1 and 4096";
    bool anyWalkable = false;
    for (size_t i = 0; i < sources.size(); ++i) {
        const auto& s = sources[i];
        const Quaternion& q = s.rotation;
        if (!Finite(s.center) || !Finite(s.halfExtents) || !std::isfinite(q.x) || !std::isfinite(q.y) ||
            !std::isfinite(q.z) || !std::isfinite(q.w))
            return "source " + std::to_string(i) + " has a non-finite centre, size or rotation";
        const bool flat = s.shape == NavMeshSourceShape::Quad;
        if (s.halfExtents.x <= 0 || s.halfExtents.z <= 0 || (!flat && s.halfExtents.y <= 0))
            return "source " + std::to_string(i) + " has a zero or negative size";
        // The squared length is compared, so a length of 1.0004 (about 1.0008 squared) passes and
        // 1.001 (about 1.002) does not.
        if (std::abs(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w - 1.0f) > 1e-3f)
            return "source " + std::to_string(i) + " has a rotation that is not a unit quaternion";
        anyWalkable = anyWalkable || s.walkable;
    }
    if (!anyWalkable)
        return "no walkable source";
    return {};
}

// Recast rasterizes surfaces, so a box would be hollow: its floor inside would be walkable under
// a tall enough roof. Mark each box's footprint solid from just below its bottom up to its top
// (walkable boxes: up to just below the top, which stays floor).
void MarkSolidBoxes(rcContext& ctx, const std::vector<NavMeshBuildSource>& sources, float cellHeight,
                    rcCompactHeightfield& chf) {
    for (const auto& s : sources) {
        if (s.shape != NavMeshSourceShape::Box)
            continue;
        std::vector<std::pair<float, float>> pts;
        float bottom = 1e30f, top = -1e30f;
        for (int i = 0; i < 8; ++i) {
            const Vector3 c = s.center + s.rotation * Vector3(i & 1 ? s.halfExtents.x : -s.halfExtents.x,
                                                              i & 2 ? s.halfExtents.y : -s.halfExtents.y,
                                                              i & 4 ? s.halfExtents.z : -s.halfExtents.z);
            pts.emplace_back(c.x, c.z);
            bottom = std::min(bottom, c.y);
            top = std::max(top, c.y);
        }
        // Convex hull of the footprint (monotone chain).
        std::sort(pts.begin(), pts.end());
        auto cross = [](const auto& o, const auto& a, const auto& b) {
            return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
        };
        std::vector<std::pair<float, float>> hull(16);
        size_t k = 0;
        // Lower half of the hull. A cross product of zero or less means a right turn, a straight
        // line or a repeated point, so the middle point is dropped. An upright box projects each
        // footprint corner twice, and this removes the copies.
        for (size_t i = 0; i < pts.size(); ++i) {
            while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0)
                --k;
            hull[k++] = pts[i];
        }
        // Upper half, walking back. `t` protects the finished lower half from being popped, and
        // the walk ends on the start point again.
        for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
            while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0)
                --k;
            hull[k++] = pts[i - 1];
        }
        // The start point is counted twice: a square footprint gives k = 5, a triangle 4. The loop
        // below leaves the repeat out.
        if (k < 4) // degenerate footprint (a box seen edge-on from above)
            continue;
        std::vector<float> verts;
        for (size_t i = 0; i + 1 < k; ++i)
            verts.insert(verts.end(), {hull[i].first, 0.0f, hull[i].second});
        // With cellHeight 0.2 and a top at 1.0, a walkable box is marked up to 0.6, leaving its
        // surface alone, and a blocking box up to 1.2, which takes in its top.
        const float hmax = s.walkable ? top - 2 * cellHeight : top + cellHeight;
        if (hmax <= bottom)
            continue;
        // Recast reads only x and z of the outline, so the zero y has no effect; the two limits
        // give the vertical range.
        rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(verts.size() / 3), bottom - 2 * cellHeight,
                             hmax, RC_NULL_AREA, chf);
    }
}

// Owners for the Recast intermediates so every early return frees them.
struct RecastParts {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
    }
};

} // namespace

// Detour accepts a polygon that shares a bit with the include flags and none with the exclude
// flags, so one with flags of 0 is passed over.
NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {
    filter_->setIncludeFlags(kWalkFlag);
    filter_->setExcludeFlags(0);
}

// The crowd and the query point into the mesh, so the mesh goes last; it also frees its tile
// buffer. The free functions accept null, which covers an object that FromTileData abandoned half
// way.
NavMesh::~NavMesh() {
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

// Goes from solid voxels to open space, then to outlines and polygons, and packs those into a
// tile. Failures go through `fail`, which returns the empty vector that Bake tests for.
std::vector<unsigned char> NavMesh::BakeTileData(const std::vector<NavMeshBuildSource>& sources,
                                                 const NavMeshBuildSettings& st, std::string* error) {
    auto fail = [&](const std::string& why) -> std::vector<unsigned char> {
        Debug::EngineError("NavMesh bake failed: " + why);
        if (error)
            *error = why;
        return {};
    };
    if (std::string why = CheckInput(sources, st); !why.empty())
        return fail(why);

    TriangleSoup soup;
    for (const auto& s : sources)
        AddSource(soup, s);
    const int nv = static_cast<int>(soup.verts.size() / 3);
    const int nt = static_cast<int>(soup.tris.size() / 3);

    rcConfig cfg{};
    cfg.cs = st.cellSize;
    cfg.ch = st.cellHeight;
    cfg.walkableSlopeAngle = st.agentMaxSlope;
    // Rounds to the cautious side: height and radius up, climb down. With cells 0.3 wide and 0.2
    // high, a height of 1.9 becomes 10, a climb of 0.5 becomes 2 and a radius of 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(st.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(st.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(st.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(st.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = st.edgeMaxError;
    // The settings give the side of a square, Recast wants its area in cells: 8 becomes 64.
    cfg.minRegionArea = static_cast<int>(st.regionMinSize * st.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(st.regionMergeSize * st.regionMergeSize);
    cfg.maxVertsPerPoly = 6;
    rcCalcBounds(soup.verts.data(), nv, cfg.bmin, cfg.bmax);
    const double spanX = (cfg.bmax[0] - cfg.bmin[0]) / cfg.cs, spanZ = (cfg.bmax[2] - cfg.bmin[2]) / cfg.cs;
    // Tested before rcCalcGridSize turns the spans into ints. A ground of 1000 by 1000 with 0.2
    // cells needs about 25,000,000 cells, over the limit of 16,777,216.
    if (!(spanX * spanZ < static_cast<double>(kMaxGridCells)))
        return fail("level too large for the cell size (" + std::to_string(static_cast<long long>(spanX)) +
                    " x " + std::to_string(static_cast<long long>(spanZ)) + " cells)");
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    RecastParts rc;
    if (!rc.solid || !rc.chf || !rc.cset || !rc.pmesh)
        return fail("out of memory");
    if (!rcCreateHeightfield(&ctx, *rc.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("could not create the height field");

    // The marking call sets triangles within the slope limit and leaves the others untouched, so
    // the array must start out null.
    soup.areas.assign(nt, RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.verts.data(), nv, soup.tris.data(), nt,
                            soup.areas.data());
    // Triangles of unwalkable sources are still rasterized, so they block space without offering a
    // floor.
    for (int i = 0; i < nt; ++i)
        if (!soup.walkable[i])
            soup.areas[i] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, soup.verts.data(), nv, soup.tris.data(), soup.areas.data(), nt, *rc.solid,
                              cfg.walkableClimb))
        return fail("could not rasterize the geometry");

    // This filter can make spans walkable, such as low kerbs, so it runs before the two that
    // remove walkability at ledges and under low ceilings.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *rc.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *rc.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *rc.solid);

    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *rc.solid, *rc.chf))
        return fail("could not build the compact height field");
    // Comes before the erosion so that the agent radius is kept clear round these boxes too.
    MarkSolidBoxes(ctx, sources, cfg.ch, *rc.chf);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *rc.chf))
        return fail("could not erode the walkable area");
    if (!rcBuildDistanceField(&ctx, *rc.chf))
        return fail("could not build the distance field");
    if (!rcBuildRegions(&ctx, *rc.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("could not build regions");
    if (!rcBuildContours(&ctx, *rc.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *rc.cset))
        return fail("could not build contours");
    if (!rcBuildPolyMesh(&ctx, *rc.cset, cfg.maxVertsPerPoly, *rc.pmesh))
        return fail("could not build the polygon mesh");
    if (rc.pmesh->npolys == 0)
        return fail("no walkable area left after the bake (ground too small or fully blocked)");

    // Without flags the query filter excludes every polygon.
    for (int i = 0; i < rc.pmesh->npolys; ++i)
        rc.pmesh->flags[i] = rc.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    if (rc.pmesh->nverts >= 0xffff)
        return fail("too many vertices for one tile");

    dtNavMeshCreateParams params{};
    params.verts = rc.pmesh->verts;
    params.vertCount = rc.pmesh->nverts;
    params.polys = rc.pmesh->polys;
    params.polyAreas = rc.pmesh->areas;
    params.polyFlags = rc.pmesh->flags;
    params.polyCount = rc.pmesh->npolys;
    params.nvp = rc.pmesh->nvp;
    // No detail mesh: Detour then uses the polygons themselves for heights, which is exact for
    // our flat floors and roofs. rcBuildPolyMeshDetail of the Debian build (1.5.1, 2021) can
    // loop without end growing its queue on plain box levels, so it is not called.
    params.walkableHeight = st.agentHeight;
    // World units here, unlike the cfg fields of the same names, which count cells.
    params.walkableRadius = st.agentRadius;
    params.walkableClimb = st.agentMaxClimb;
    rcVcopy(params.bmin, rc.pmesh->bmin);
    rcVcopy(params.bmax, rc.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return fail("could not create the Detour mesh data");

    std::vector<unsigned char> tile(data, data + dataSize);
    dtFree(data);
    return tile;
}

// An empty tile was already logged by BakeTileData, while FromTileData does not log, so its
// failure is logged here. The measured time covers both halves.
std::unique_ptr<NavMesh> NavMesh::Bake(const std::vector<NavMeshBuildSource>& sources,
                                       const NavMeshBuildSettings& st, std::string* error) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<unsigned char> tile = BakeTileData(sources, st, error);
    if (tile.empty())
        return nullptr;
    std::string why;
    std::unique_ptr<NavMesh> nav = FromTileData(tile, st, &why);
    if (!nav) {
        Debug::EngineError("NavMesh bake failed: " + why);
        if (error)
            *error = why;
        return nullptr;
    }
    nav->bakeMilliseconds_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return nav;
}

std::unique_ptr<NavMesh> NavMesh::FromTileData(const std::vector<unsigned char>& tile,
                                               const NavMeshBuildSettings& st, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<NavMesh> {
        if (error)
            *error = why;
        return nullptr;
    };
    // Tested again because stored tile data arrives without passing through CheckInput.
    if (st.maxAgents < 1 || st.maxAgents > 4096)
        return fail("maxAgents must be between 1 and 4096");
    if (tile.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return fail("the tile data is too large");
    // Detour keeps and later frees the buffer it is given, so it gets a copy of its own.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    if (!data)
        return fail("out of memory");
    std::memcpy(data, tile.data(), tile.size());
    // Must precede both the header read below and init, which take the contents as given.
    if (std::string why = CheckDetourTile(data, tile.size()); !why.empty()) {
        dtFree(data);
        return fail(why);
    }
    const int dataSize = static_cast<int>(tile.size());

    // The constructor is private, which rules out make_unique. Early returns from here on also
    // destroy the parts made so far.
    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->settings_ = st;
    nav->polygonCount_ = reinterpret_cast<const dtMeshHeader*>(data)->polyCount;
    nav->mesh_ = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns the buffer once init succeeds. Only a failure here
    // leaves it to be freed by hand; the later returns must not free it.
    if (!nav->mesh_ || dtStatusFailed(nav->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail("could not initialise the Detour mesh");
    }
    nav->query_ = dtAllocNavMeshQuery();
    // The number caps the nodes of one search. A search that runs out gives a partial path, which
    // CalculatePath rejects.
    if (!nav->query_ || dtStatusFailed(nav->query_->init(nav->mesh_, 2048)))
        return fail("could not initialise the mesh query");
    nav->crowd_ = dtAllocCrowd();
    if (!nav->crowd_ || !nav->crowd_->init(st.maxAgents, std::max(2.0f, st.agentRadius * 2), nav->mesh_))
        return fail("could not initialise the crowd");
    *nav->crowd_->getEditableFilter(0) = *nav->filter_;
    // High-quality avoidance for the default type, as the recast samples configure it.
    dtObstacleAvoidanceParams oa;
    // Starts from the crowd's current values, so fields not set below keep them. Slot 0 is the one
    // NavMeshAgent::PushParams selects.
    std::memcpy(&oa, nav->crowd_->getObstacleAvoidanceParams(0), sizeof(oa));
    oa.velBias = 0.5f;
    oa.adaptiveDivs = 7;
    oa.adaptiveRings = 3;
    oa.adaptiveDepth = 3;
    nav->crowd_->setObstacleAvoidanceParams(0, &oa);
    return nav;
}

bool NavMesh::SamplePosition(const Vector3& position, const Vector3& searchHalfExtents, Vector3& hit,
                             unsigned int* polyRef) const {
    if (!Finite(position) || !Finite(searchHalfExtents))
        return false;
    const float p[3] = {position.x, position.y, position.z};
    const float ext[3] = {searchHalfExtents.x, searchHalfExtents.y, searchHalfExtents.z};
    float nearest[3];
    dtPolyRef ref = 0;
    if (dtStatusFailed(query_->findNearestPoly(p, ext, filter_.get(), &ref, nearest)) || ref == 0)
        return false;
    // Detour answers with any polygon whose bounds touch the box, even when its nearest point lies
    // outside it; keep the answer to the box asked for.
    for (int i = 0; i < 3; ++i)
        if (std::abs(nearest[i] - p[i]) > ext[i])
            return false;
    // Written only on success, so after false the caller's outputs keep their old values.
    hit = Vector3(nearest[0], nearest[1], nearest[2]);
    if (polyRef)
        *polyRef = ref;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const {
    corners.clear();
    if (!Finite(from) || !Finite(to))
        return false;
    constexpr int kMaxPolys = 256, kMaxCorners = 64;
    const float extents[3] = {0.5f, 1.0f, 0.5f};
    const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
    dtPolyRef start = 0, end = 0;
    float na[3], nb[3];
    // The status can be ignored: both refs start at 0 and stay 0 when no polygon is found.
    query_->findNearestPoly(a, extents, filter_.get(), &start, na);
    query_->findNearestPoly(b, extents, filter_.get(), &end, nb);
    if (!start || !end)
        return false;
    dtPolyRef polys[kMaxPolys];
    int count = 0;
    // findPath also succeeds with a path that stops short of the goal, because it is unreachable
    // or more than 256 polygons away. Comparing the last polygon with `end` turns that into a
    // failure.
    if (dtStatusFailed(query_->findPath(start, end, na, nb, filter_.get(), polys, &count, kMaxPolys)) ||
        !count || polys[count - 1] != end)
        return false;
    float points[3 * kMaxCorners];
    int n = 0;
    if (dtStatusFailed(
            query_->findStraightPath(na, nb, polys, count, points, nullptr, nullptr, &n, kMaxCorners)))
        return false;
    for (int i = 0; i < n; ++i)
        corners.emplace_back(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
    return true;
}

} // namespace engine
