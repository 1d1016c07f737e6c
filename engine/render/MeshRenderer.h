#pragma once

#include <memory>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/FieldsFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

// Draws the MeshFilter's mesh with one material per slot (extra slots draw the mesh again).
// sharedMaterial is shared with every other holder; material() gives this renderer its own
// copy on first use, as the game expects when it tints one enemy.
class MeshRenderer : public Behaviour {
public:
    static void Describe(Fields<MeshRenderer>& f);
    // Material files content names, one per slot; bound (with the MeshFilter's mesh file) on Awake.
    std::vector<AssetRef<MaterialAsset>> materialAssets;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);

    // This renderer's own instance of slot 0 (copied from the shared one the first time).
    Material& material();
    // Instances of every slot.
    std::vector<std::shared_ptr<Material>>& materials();

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }

    bool castShadows = true; // kept for content; the renderer draws no shadows

private:
    void MakeInstance(size_t slot);
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> instanced_;
    MaterialPropertyBlock block_;
};

} // namespace engine
