#pragma once

#include <memory>

#include "engine/content/AssetRef.h"
#include "engine/content/FieldsFwd.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshAsset.h"

namespace engine {

// The mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    static void Describe(Fields<MeshFilter>& f);
    // The mesh file content names; the renderer on this object binds it when it wakes.
    AssetRef<MeshAsset> meshAsset;
    std::shared_ptr<Mesh> sharedMesh;
    const std::shared_ptr<Mesh>& mesh() const { return sharedMesh; }
    void SetMesh(std::shared_ptr<Mesh> m) { sharedMesh = std::move(m); }
};

} // namespace engine
