/*
 * Folds the bake settings and then the sources into one running FNV-1a hash, each step seeded by
 * the last. Order matters: reordering the sources, or the fields fed in here, changes the result
 * and makes stored meshes look stale.
 */
#include "engine/nav/NavMeshFingerprint.h"

#include <cmath>
#include <cstring>

namespace engine {

namespace {

class Digest {
public:
    void Integer(std::int64_t v) { hash_ = Fnv1a64(&v, sizeof v, hash_); }
    // Rounds to the nearest step: at 10000 steps, 1.00004 and 1.0 both give 10000, while 1.0001
    // gives 10001.
    void Quantized(float v, double steps) {
        // Non-finite values never bake; they still digest to something stable.
        Integer(std::isfinite(v) ? std::llround(static_cast<double>(v) * steps) : INT64_MIN);
    }
    // Hashes the bit pattern, so even the smallest change to a setting counts.
    void Exact(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Integer(bits);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

constexpr double kLengthSteps = 10000.0; // per metre
constexpr double kRotationSteps = 65536.0;

} // namespace

// Passing one call's result as the next call's seed gives the same hash as one call over the
// joined bytes.
std::uint64_t Fnv1a64(const void* data, std::size_t size, std::uint64_t seed) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        seed ^= bytes[i];
        seed *= 0x100000001b3ULL;
    }
    return seed;
}

std::uint64_t NavMeshFingerprint(const std::vector<NavMeshBuildSource>& sources,
                                 const NavMeshBuildSettings& st) {
    Digest d;
    for (float v :
         {st.cellSize, st.cellHeight, st.agentRadius, st.agentHeight, st.agentMaxClimb, st.agentMaxSlope,
          st.regionMinSize, st.regionMergeSize, st.edgeMaxLength, st.edgeMaxError})
        d.Exact(v);
    // maxAgents sizes the crowd, not the mesh.
    d.Integer(static_cast<std::int64_t>(sources.size()));
    for (const NavMeshBuildSource& s : sources) {
        d.Integer(static_cast<int>(s.shape));
        d.Integer(s.walkable ? 1 : 0);
        for (float v :
             {s.center.x, s.center.y, s.center.z, s.halfExtents.x, s.halfExtents.y, s.halfExtents.z})
            d.Quantized(v, kLengthSteps);
        // q and -q turn alike: digest the one with w >= 0.
        const float sign = s.rotation.w < 0 ? -1.0f : 1.0f;
        // For example, w = -1 and w = 1 with zero x, y and z both digest as 0, 0, 0, 65536; a
        // negative zero also rounds to integer 0.
        for (float v : {s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w})
            d.Quantized(v * sign, kRotationSteps);
    }
    return d.value();
}

} // namespace engine
