#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/content_gen/ContentGenerator.h"

// A soft-toy character being authored for the hostages and pets: the twelve bones of SoftToyRig
// below a model root that carries the animator, each bone holding its drawn primitives and, for a
// ragdoll, a kinematic body, its volume and a joint to the nearest body above it.
class HostageRig {
public:
    using Json = nlohmann::ordered_json;
    using V3 = std::array<double, 3>;

    // How far each bone sits from its parent bone (the hips from the model root: keep it at the
    // origin, the clips pose it there). Bones not named stay at their parent's origin.
    explicit HostageRig(std::map<std::string_view, V3> boneOffsets, int layer = 0);

    // A drawn primitive ("Sphere", "Capsule", "Cylinder", "Cube") under `bone` (a SoftToyRig path).
    void Piece(std::string_view bone, const std::string& name, const char* mesh, const std::string& material,
               V3 position, V3 scale, V3 rotation = {0, 0, 0});

    struct Limits {
        double twist = 30;  // either way about the bone's x axis
        double swing1 = 20; // about y
        double swing2 = 20; // about z
    };
    // The bone's ragdoll part: a kinematic body of `mass` with `collider` (a component object),
    // joined to the nearest parent bone with a body (none for the first).
    void Body(std::string_view bone, double mass, Json collider, Limits limits);
    void Body(std::string_view bone, double mass, Json collider) {
        Body(bone, mass, std::move(collider), Limits());
    }

    // The model root ("Model") at `position`, with an Animator playing `controller`.
    Json Model(V3 position, const std::string& controller) const;
    // Object path of a bone below the character root, e.g. "Model/Hips/Spine".
    std::string PathOf(std::string_view bone) const;

    // A material file: lit colour, or with a texture and shader.
    static GeneratedFile Material(const std::string& id, uint32_t rgb, const char* texture = nullptr,
                                  const char* shader = "Standard");
    static Json Round(V3 v);
    static Json Capsule(double radius, double height, V3 center);
    static Json Sphere(double radius, V3 center);
    static Json Box(V3 size, V3 center);

private:
    struct Bone {
        V3 offset{0, 0, 0};
        Json pieces = Json::array();
        Json components = Json::array();
    };
    Json Node(std::size_t index) const;

    std::array<Bone, 12> bones_;
    std::vector<std::size_t> withBody_;
    int layer_;
};
