/*
 * Builds a mesh asset from JSON, either by naming a primitive or from explicit arrays. The first
 * fault found is reported as fatal and ends the load, so a mesh is never handed out half read.
 * Explicit data is read, given normals if it has none, and only then passed to Mesh::IsValid,
 * which checks how the arrays fit together.
 */
#include "engine/render/MeshAsset.h"

#include <cmath>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentJson.h"

namespace engine {

namespace {

// Reads an array of `n`-number arrays; false with `error` naming the member and index.
template <class V, int N>
bool ReadPoints(const nlohmann::json& j, const char* member, std::vector<V>& out, std::string& error) {
    if (!j.is_array()) {
        error = std::string("\"") + member + "\" must be an array";
        return false;
    }
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& p = j[i];
        if (!p.is_array() || p.size() != N) {
            error = std::string("\"") + member + "\"[" + std::to_string(i) + "] must be " +
                    std::to_string(N) + " numbers";
            return false;
        }
        float v[N];
        for (int k = 0; k < N; ++k) {
            const auto& e = p[static_cast<size_t>(k)];
            if (!e.is_number() || !std::isfinite(e.get<double>())) {
                error = std::string("\"") + member + "\"[" + std::to_string(i) + "] holds a non-number";
                return false;
            }
            v[k] = e.get<float>();
        }
        // The branch is picked at compile time, so each vector type needs only the constructor for
        // its own number of components.
        if constexpr (N == 3)
            out.emplace_back(v[0], v[1], v[2]);
        else
            out.emplace_back(v[0], v[1]);
    }
    return true;
}

} // namespace

void MeshAsset::RegisterKind(AssetDatabase& database) {
    database.RegisterKind<MeshAsset>(kSuffix, &MeshAsset::Load);
}

std::unique_ptr<Asset> MeshAsset::Load(const AssetLoadRequest& request) {
    nlohmann::json j;
    if (!ContentJson::Load(request.path, request.file, j, request.report))
        return nullptr;
    auto fail = [&](const std::string& message) -> std::unique_ptr<Asset> {
        request.report.Add(FaultLevel::Fatal, request.file, "", message);
        return nullptr;
    };
    if (!j.is_object())
        return fail(std::string("a mesh is an object, got ") + ContentJson::Describe(j));
    auto asset = std::make_unique<MeshAsset>();
    // When "primitive" is present the array members are not looked at, even if the name turns out
    // to be wrong.
    if (auto p = j.find("primitive"); p != j.end()) {
        static const std::pair<const char*, PrimitiveType> names[] = {
            {"Sphere", PrimitiveType::Sphere},     {"Capsule", PrimitiveType::Capsule},
            {"Cylinder", PrimitiveType::Cylinder}, {"Cube", PrimitiveType::Cube},
            {"Plane", PrimitiveType::Plane},       {"Quad", PrimitiveType::Quad}};
        if (p->is_string())
            for (const auto& [name, type] : names)
                if (p->get_ref<const std::string&>() == name)
                    asset->mesh = Mesh::CreatePrimitive(type);
        // Still null if the value was not a string or matched no name, so one test covers both.
        if (!asset->mesh)
            return fail("\"primitive\" must be one of Sphere, Capsule, Cylinder, Cube, Plane, Quad");
    } else {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = request.id;
        std::string error;
        auto vertices = j.find("vertices");
        auto triangles = j.find("triangles");
        if (vertices == j.end() || triangles == j.end())
            return fail("a mesh needs \"primitive\", or \"vertices\" and \"triangles\"");
        if (!ReadPoints<Vector3, 3>(*vertices, "vertices", mesh->vertices, error))
            return fail(error);
        if (!triangles->is_array())
            return fail("\"triangles\" must be an array of vertex indices");
        for (const auto& t : *triangles) {
            // The range is checked before narrowing to 32 bits, since 4294967296 would otherwise
            // become index 0. Whether the index names an existing vertex is left to IsValid.
            if (!t.is_number_integer() || t.get<long long>() < 0 || t.get<long long>() > 0xFFFFFFFFll)
                return fail("\"triangles\" holds something that is not a vertex index");
            mesh->triangles.push_back(static_cast<uint32_t>(t.get<long long>()));
        }
        if (auto n = j.find("normals"); n != j.end()) {
            if (!ReadPoints<Vector3, 3>(*n, "normals", mesh->normals, error))
                return fail(error);
        } else {
            // Needs vertices and triangles already read, and copes with indices that have not been
            // validated yet.
            mesh->RecalculateNormals();
        }
        // A missing "uv" ends the condition early and leaves the array empty, which IsValid
        // accepts.
        if (auto uv = j.find("uv"); uv != j.end() && !ReadPoints<Vector2, 2>(*uv, "uv", mesh->uv, error))
            return fail(error);
        if (!mesh->IsValid(&error))
            return fail(error);
        asset->mesh = std::move(mesh);
    }
    // Replaces the generator's name, such as "Cube", with the asset id. CreatePrimitive makes a
    // new mesh on each call, so no other asset is renamed. The arrays branch set the id earlier as
    // well, so that IsValid's message could carry it.
    asset->mesh->name = request.id;
    return asset;
}

} // namespace engine
