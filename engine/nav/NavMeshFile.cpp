/*
 * Packs a baked tile and its fingerprint into one byte string and unpacks it again. Encode writes
 * a 40-byte header and then the tile. Decode tests magic, format, size and checksum in that order
 * and fills its output only when all four pass, so a failed call leaves it untouched.
 */
#include "engine/nav/NavMeshFile.h"

#include <cstring>

#include "engine/content/ContentFile.h"
#include "engine/nav/NavMeshFingerprint.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'P', 'L', 'U', 'S', 'H', 'N', 'A', 'V'};
// The fields start at 0 (magic), 8 (format), 12 (zero), 16 (fingerprint), 24 (size) and 32
// (checksum). Decode reads by these offsets, so they must move together with the order of the Put
// calls.
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 8 + 8 + 8;
constexpr std::string_view kSceneSuffix = ".scene.json";

// Shifting makes the result independent of the host's byte order: Put(out, 258, 4) appends 2, 1,
// 0, 0.
void Put(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

std::uint64_t Get(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    // Without the unsigned char cast a byte of 0x80 or more could sign-extend and set all the
    // higher bits.
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

} // namespace

std::string NavMeshFile::Encode() const {
    std::string out(kMagic, sizeof kMagic);
    Put(out, kFormat, 4);
    Put(out, 0, 4);
    Put(out, fingerprint, 8);
    Put(out, tile.size(), 8);
    Put(out, Fnv1a64(tile.data(), tile.size()), 8);
    out.append(reinterpret_cast<const char*>(tile.data()), tile.size());
    return out;
}

bool NavMeshFile::Decode(std::string_view bytes, NavMeshFile& out, std::string& error) {
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a stored navigation mesh (no PLUSHNAV header)";
        return false;
    }
    const std::uint64_t format = Get(bytes, 8, 4);
    if (format != kFormat) {
        error = "stored navigation mesh format " + std::to_string(format) + ", this game reads format " +
                std::to_string(kFormat);
        return false;
    }
    const std::uint64_t size = Get(bytes, 24, 8);
    // The subtraction cannot wrap because shorter input was refused above. This test must precede
    // the checksum, which reads size bytes.
    if (size != bytes.size() - kHeaderBytes) {
        error = "the file holds " + std::to_string(bytes.size() - kHeaderBytes) +
                " bytes of tile data, its header says " + std::to_string(size) + " (cut short or padded)";
        return false;
    }
    const auto* tile = reinterpret_cast<const unsigned char*>(bytes.data() + kHeaderBytes);
    if (Fnv1a64(tile, size) != Get(bytes, 32, 8)) {
        error = "the tile data does not match its checksum (damaged)";
        return false;
    }
    out.fingerprint = Get(bytes, 16, 8);
    out.tile.assign(tile, tile + size);
    return true;
}

bool NavMeshFile::Read(const std::filesystem::path& file, NavMeshFile& out, std::string& error) {
    std::string bytes;
    return ReadContentFile(file, bytes, error) && Decode(bytes, out, error);
}

std::string NavMeshFile::PathBesideScene(std::string_view sceneFile) {
    std::string_view stem = sceneFile;
    // Any other name just gains the suffix: "a.json" becomes "a.json.navmesh".
    if (stem.size() > kSceneSuffix.size() && stem.substr(stem.size() - kSceneSuffix.size()) == kSceneSuffix)
        stem.remove_suffix(kSceneSuffix.size());
    return std::string(stem) + kSuffix;
}

} // namespace engine
