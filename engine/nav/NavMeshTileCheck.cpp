/*
 * Validates a Detour tile from the outside in: header fields, then the section sizes its counts
 * imply, then the contents of the sections. Each stage leans on the one before, so the order must
 * stay: counts are bounded before they are multiplied, the total must equal the buffer size before
 * a section is read, and stored indices are compared with counts already checked. The first failed
 * test returns its message.
 */
#include "engine/nav/NavMeshTileCheck.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include <recastnavigation/DetourNavMesh.h>

namespace engine {

namespace {

// Far beyond any level; keeps every size sum below in 64 bits without overflow.
constexpr int kMaxCount = 1 << 22;

// Rounds up to a multiple of four: 13 becomes 16, 12 stays 12.
std::size_t Align4(std::size_t x) {
    return (x + 3) & ~static_cast<std::size_t>(3);
}

bool Finite3(const float* v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

} // namespace

std::string CheckDetourTile(const unsigned char* data, std::size_t size) {
    // Must come first, since every later test reads the header through a cast pointer.
    if (!data || size < sizeof(dtMeshHeader))
        return "the tile is shorter than its header";
    // The buffer holds the sections back to back, each 4-byte aligned (Detour's own layout).
    if (reinterpret_cast<std::uintptr_t>(data) % alignof(dtMeshHeader) != 0)
        return "the tile buffer is not aligned";
    const auto* h = reinterpret_cast<const dtMeshHeader*>(data);
    if (h->magic != DT_NAVMESH_MAGIC)
        return "the tile is not Detour navigation data";
    if (h->version != DT_NAVMESH_VERSION)
        return "the tile is Detour format " + std::to_string(h->version) + ", not " +
               std::to_string(DT_NAVMESH_VERSION);
    // These are signed ints that later become size_t factors and loop limits; a negative one would
    // turn into a huge size.
    const int counts[] = {h->polyCount,       h->vertCount,      h->maxLinkCount, h->detailMeshCount,
                          h->detailVertCount, h->detailTriCount, h->bvNodeCount,  h->offMeshConCount};
    for (int c : counts)
        if (c < 0 || c > kMaxCount)
            return "the tile header holds a count out of range";
    if (h->polyCount == 0 || h->vertCount == 0)
        return "the tile has no polygons";
    // With no off-mesh links, every polygon is a ground polygon and the first off-mesh index
    // equals polyCount. It also means that section is empty, which is why the size sum below has
    // no term for it.
    if (h->offMeshConCount != 0 || h->offMeshBase != h->polyCount)
        return "the tile has off-mesh links, which level meshes never have";
    // The polygon loop below reads one detail record per polygon with the same index.
    if (h->detailMeshCount != h->polyCount)
        return "the tile's detail meshes do not match its polygons";
    if (!Finite3(h->bmin) || !Finite3(h->bmax) || !std::isfinite(h->bvQuantFactor) ||
        !std::isfinite(h->walkableHeight) || !std::isfinite(h->walkableRadius) ||
        !std::isfinite(h->walkableClimb))
        return "the tile header holds a non-finite value";
    // Height may be zero, as on a perfectly flat level, but x and z need a real extent.
    if (!(h->bmin[0] < h->bmax[0]) || !(h->bmin[1] <= h->bmax[1]) || !(h->bmin[2] < h->bmax[2]))
        return "the tile bounds are empty";
    // Detour casts query boxes scaled by this factor to 16-bit grid units; outside that grid the
    // cast is undefined.
    if (h->bvNodeCount > 0) {
        constexpr float kGrid = 65535.0f;
        const float q = h->bvQuantFactor;
        // A factor of 4 over 100 units spans 400 grid steps and passes; over 20000 units it spans
        // 80000 and fails. The negated comparisons also refuse a product that overflowed to
        // infinity.
        if (!(q > 0) || !(q * (h->bmax[0] - h->bmin[0]) <= kGrid) ||
            !(q * (h->bmax[1] - h->bmin[1]) <= kGrid) || !(q * (h->bmax[2] - h->bmin[2]) <= kGrid))
            return "the tile's bounding-volume scale does not fit its 16-bit grid";
    }

    const std::size_t header = Align4(sizeof(dtMeshHeader));
    const std::size_t verts = Align4(sizeof(float) * 3 * static_cast<std::size_t>(h->vertCount));
    const std::size_t polys = Align4(sizeof(dtPoly) * static_cast<std::size_t>(h->polyCount));
    const std::size_t links = Align4(sizeof(dtLink) * static_cast<std::size_t>(h->maxLinkCount));
    const std::size_t details = Align4(sizeof(dtPolyDetail) * static_cast<std::size_t>(h->detailMeshCount));
    const std::size_t detailVerts = Align4(sizeof(float) * 3 * static_cast<std::size_t>(h->detailVertCount));
    // Four bytes per triangle: three corner indices and one byte of edge flags.
    const std::size_t detailTris = Align4(4 * static_cast<std::size_t>(h->detailTriCount));
    const std::size_t bv = Align4(sizeof(dtBVNode) * static_cast<std::size_t>(h->bvNodeCount));
    const std::size_t expected = header + verts + polys + links + details + detailVerts + detailTris + bv;
    // Exact equality refuses both a short buffer and trailing bytes, so the pointers below stay
    // inside it.
    if (expected != size)
        return "the tile is " + std::to_string(size) + " bytes where its header implies " +
               std::to_string(expected);

    // The cursor advances in the order the sections are stored; changing that order would make
    // every later pointer read the wrong section.
    const unsigned char* at = data + header;
    const auto* vertData = reinterpret_cast<const float*>(at);
    const auto* polyData = reinterpret_cast<const dtPoly*>(at += verts);
    // Steps over the links unread: Detour rebuilds them when the tile is added to a mesh.
    const auto* detailData = reinterpret_cast<const dtPolyDetail*>(at += polys + links);
    const auto* detailVertData = reinterpret_cast<const float*>(at += details);
    const unsigned char* detailTriData = at += detailVerts;
    const auto* bvData = reinterpret_cast<const dtBVNode*>(at += detailTris);

    for (int i = 0; i < h->vertCount; ++i)
        if (!Finite3(vertData + 3 * i))
            return "vertex " + std::to_string(i) + " is not finite";
    for (int i = 0; i < h->detailVertCount; ++i)
        if (!Finite3(detailVertData + 3 * i))
            return "detail vertex " + std::to_string(i) + " is not finite";
    for (int i = 0; i < h->polyCount; ++i) {
        const dtPoly& p = polyData[i];
        const std::string which = "polygon " + std::to_string(i);
        if (p.getType() != DT_POLYTYPE_GROUND)
            return which + " is not a ground polygon";
        // Checked before the corner loop because verts and neis have room for only
        // DT_VERTS_PER_POLYGON entries.
        if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON)
            return which + " has " + std::to_string(p.vertCount) + " corners";
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h->vertCount)
                return which + " names a vertex outside the tile";
            const unsigned short n = p.neis[j];
            // Neighbours are stored one-based, with 0 for a border edge, so in a tile of 10
            // polygons the value 10 is valid and names polygon 9. A value with DT_EXT_LINK set
            // describes a tile border and is no polygon index.
            if (n != 0 && !(n & DT_EXT_LINK) && n > h->polyCount)
                return which + " names a neighbour outside the tile";
        }
        const dtPolyDetail& d = detailData[i];
        // Summed in 64 bits, since a base near the 32-bit limit plus a small count would wrap
        // round to a small number and pass.
        if (static_cast<long long>(d.vertBase) + d.vertCount > h->detailVertCount ||
            static_cast<long long>(d.triBase) + d.triCount > h->detailTriCount)
            return which + "'s detail mesh lies outside the tile";
        // Indices below the polygon's corner count name its own corners and the rest its extra
        // detail vertices: 4 corners and 2 extras allow 0 to 5. The fourth byte is no index and is
        // skipped.
        for (int t = 0; t < d.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (detailTriData[(d.triBase + t) * 4 + k] >= p.vertCount + d.vertCount)
                    return which + "'s detail triangle names a vertex outside its mesh";
    }
    // A traversal skips ahead by an inner node's span, so it may not pass the end: of 10 nodes,
    // number 7 can span at most 3.
    for (int i = 0; i < h->bvNodeCount; ++i) {
        const int index = bvData[i].i;
        // A leaf names its polygon; an inner node the number of nodes it spans, itself included.
        if (index >= h->polyCount || (index < 0 && -static_cast<long long>(index) > h->bvNodeCount - i))
            return "bounding-volume node " + std::to_string(i) + " names something outside the tile";
    }
    return {};
}

} // namespace engine
