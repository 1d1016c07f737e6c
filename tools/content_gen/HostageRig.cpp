/*
 * Turns calls that hang shapes and ragdoll parts on named bones into one nested JSON object tree.
 * The constructor sets the bone offsets, Piece and Body collect ready-made JSON in one slot per
 * bone, and Model walks the skeleton and copies the slots out without changing them. A slot has
 * the same index as its bone in SoftToyRig::kBones. Order matters for Body, since a joint can only
 * find bodies added earlier.
 */
#include "tools/content_gen/HostageRig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tools/content_gen/SoftToyRig.h"

namespace {

constexpr const char* kHeader =
    "// Written by tools/content_gen: change the generator and regenerate, not this file.\n";

// Keeps the written numbers short. Rounding -0.0004 gives -0.0, which would be printed with its
// sign, so any zero is returned as plain 0.0.
double Round3(double v) {
    const double r = std::round(v * 1000.0) / 1000.0;
    return r == 0 ? 0.0 : r;
}

// An unknown name is a mistake in the authoring code, so the program stops rather than write a
// character with a part missing. The length goes to the print because a string_view need not end
// in a null.
std::size_t IndexOf(std::string_view bone) {
    for (std::size_t i = 0; i < SoftToyRig::kBones.size(); ++i)
        if (SoftToyRig::kBones[i] == bone)
            return i;
    std::fprintf(stderr, "content_gen: '%.*s' is not a rig bone\n", static_cast<int>(bone.size()),
                 bone.data());
    std::abort();
}

std::string_view LastName(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// "Hips/Spine" gives "Hips", and "Hips" gives an empty view, which is what ends the upward search
// in Body. The result points into `path`.
std::string_view ParentOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

} // namespace

HostageRig::HostageRig(std::map<std::string_view, V3> boneOffsets, int layer) : layer_(layer) {
    for (const auto& [bone, offset] : boneOffsets)
        bones_[IndexOf(bone)].offset = offset;
}

HostageRig::Json HostageRig::Round(V3 v) {
    return Json::array({Round3(v[0]), Round3(v[1]), Round3(v[2])});
}

HostageRig::Json HostageRig::Capsule(double radius, double height, V3 center) {
    return {{"type", "CapsuleCollider"}, {"center", Round(center)}, {"radius", radius}, {"height", height}};
}
HostageRig::Json HostageRig::Sphere(double radius, V3 center) {
    return {{"type", "SphereCollider"}, {"center", Round(center)}, {"radius", radius}};
}
HostageRig::Json HostageRig::Box(V3 size, V3 center) {
    return {{"type", "BoxCollider"}, {"center", Round(center)}, {"size", Round(size)}};
}

void HostageRig::Piece(std::string_view bone, const std::string& name, const char* mesh,
                       const std::string& material, V3 position, V3 scale, V3 rotation) {
    Json n = {{"name", name}};
    // Layer 0 is left out, here as in Node and Model, so a rig made without a layer has no layer
    // keys.
    if (layer_)
        n["layer"] = layer_;
    n["position"] = Round(position);
    if (rotation != V3{0, 0, 0})
        n["rotation"] = Round(rotation);
    n["scale"] = Round(scale);
    n["components"] = Json::array({{{"type", "MeshFilter"}, {"mesh", std::string("meshes/") + mesh}},
                                   {{"type", "MeshRenderer"}, {"materials", Json::array({material})}}});
    bones_[IndexOf(bone)].pieces.push_back(std::move(n));
}

// Call it once per bone, parents first. The body starts kinematic, so it follows the animation
// until something releases it.
void HostageRig::Body(std::string_view bone, double mass, Json collider, Limits limits) {
    const std::size_t index = IndexOf(bone);
    Bone& b = bones_[index];
    b.components.push_back({{"type", "Rigidbody"}, {"mass", mass}, {"isKinematic", true}});
    b.components.push_back(std::move(collider));
    // The nearest bone above with a body of its own.
    for (std::string_view up = ParentOf(bone); !up.empty(); up = ParentOf(up)) {
        const std::size_t parent = IndexOf(up);
        if (std::find(withBody_.begin(), withBody_.end(), parent) == withBody_.end())
            continue;
        // A twist of 20 is written as the range -20 to 20. When no body is found above, the loop
        // runs out and no joint is written, as for the hips.
        b.components.push_back({{"type", "CharacterJoint"},
                                {"connectedBody", PathOf(up)},
                                {"lowTwistLimit", -limits.twist},
                                {"highTwistLimit", limits.twist},
                                {"swing1Limit", limits.swing1},
                                {"swing2Limit", limits.swing2}});
        break;
    }
    withBody_.push_back(index);
}

std::string HostageRig::PathOf(std::string_view bone) const {
    return "Model/" + std::string(bone);
}

HostageRig::Json HostageRig::Node(std::size_t index) const {
    const std::string_view path = SoftToyRig::kBones[index];
    const Bone& b = bones_[index];
    Json n = {{"name", std::string(LastName(path))}};
    if (layer_)
        n["layer"] = layer_;
    if (b.offset != V3{0, 0, 0})
        n["position"] = Round(b.offset);
    if (!b.components.empty())
        n["components"] = b.components;
    Json children = b.pieces;
    // Relies on kBones listing a parent before its children: a bone placed before its parent would
    // be dropped without a message.
    for (std::size_t i = index + 1; i < SoftToyRig::kBones.size(); ++i)
        if (ParentOf(SoftToyRig::kBones[i]) == path)
            children.push_back(Node(i));
    if (!children.empty())
        n["children"] = std::move(children);
    return n;
}

HostageRig::Json HostageRig::Model(V3 position, const std::string& controller) const {
    Json model = {{"name", "Model"}};
    if (layer_)
        model["layer"] = layer_;
    model["position"] = Round(position);
    model["components"] = Json::array({{{"type", "Animator"}, {"controller", controller}}});
    // Starts at the first bone, so that must be the root; what is not below it is not written.
    // Json::array spells out the list because bare braces around one Json value may be taken as a
    // copy.
    model["children"] = Json::array({Node(0)});
    return model;
}

GeneratedFile HostageRig::Material(const std::string& id, uint32_t rgb, const char* texture,
                                   const char* shader) {
    // Exactly enough for '#', six digits and the closing null. The mask drops the top byte, which
    // could push the number past six digits.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%06X", rgb & 0xFFFFFFu);
    Json props = {{"_Color", hex}};
    if (texture)
        props["_MainTex"] = {{"texture", texture}};
    const Json doc = {{"shader", shader}, {"properties", props}};
    return {id + ".mat.json", std::string(kHeader) + doc.dump(2) + "\n"};
}
