/*
 * Binds mesh and material files to a renderer when it wakes, then looks after its material slots.
 * Enabling adds the renderer to the current engine's render registry and disabling removes it,
 * which is how a frame finds it. Slots start out shared; the first mutable access swaps in a
 * private copy, and a flag per slot remembers that.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void MeshFilter::Describe(Fields<MeshFilter>& f) {
    f.Field("mesh", &MeshFilter::meshAsset);
}

void MeshRenderer::Describe(Fields<MeshRenderer>& f) {
    f.Field("materials", &MeshRenderer::materialAssets);
    f.Field("castShadows", &MeshRenderer::castShadows);
}

void MeshRenderer::OnEnable() {
    RenderRegistry::Current().meshes.Add(this);
}

void MeshRenderer::OnDisable() {
    RenderRegistry::Current().meshes.Remove(this);
}

void MeshRenderer::Awake() {
    std::string error;
    // A mesh set by code before this point wins over the named file.
    if (MeshFilter* filter = GetComponent<MeshFilter>();
        filter && !filter->sharedMesh && !filter->meshAsset.empty()) {
        if (const MeshAsset* asset = filter->meshAsset.get(&error))
            filter->sharedMesh = asset->mesh;
        else
            Debug::LogError("MeshFilter on " + gameObject().name + ": " + error);
    }
    // Likewise, materials already set by code are kept and the files are not loaded.
    if (!materials_.empty() || materialAssets.empty())
        return;
    std::vector<std::shared_ptr<Material>> bound;
    for (const auto& ref : materialAssets) {
        const MaterialAsset* asset = ref.get(&error);
        if (!asset)
            Debug::LogError("MeshRenderer on " + gameObject().name + ": " + error);
        // A slot that fails to load stays, empty, so later slots keep their places.
        bound.push_back(asset ? asset->material : nullptr);
    }
    SetSharedMaterials(std::move(bound));
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        instanced_.push_back(false);
    } else {
        materials_[0] = std::move(m);
        // The new material is shared again, so the next material() call has to copy it afresh.
        instanced_[0] = false;
    }
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    // MakeInstance indexes instanced_ by slot, so both lists must keep the same length.
    instanced_.assign(materials_.size(), false);
}

void MeshRenderer::MakeInstance(size_t slot) {
    if (instanced_[slot])
        return;
    // Only this slot's pointer changes, so other holders of the shared material don't see later
    // edits. An empty slot gets a default material.
    auto copy =
        materials_[slot] ? std::make_shared<Material>(*materials_[slot]) : std::make_shared<Material>();
    copy->name += " (Instance)";
    materials_[slot] = std::move(copy);
    instanced_[slot] = true;
}

Material& MeshRenderer::material() {
    if (materials_.empty()) {
        materials_.push_back(nullptr);
        instanced_.push_back(false);
    }
    MakeInstance(0);
    return *materials_[0];
}

std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i)
        MakeInstance(i);
    return materials_;
}

} // namespace engine
