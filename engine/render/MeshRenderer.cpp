#include "engine/render/MeshRenderer.h"

namespace engine {

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        instanced_.push_back(false);
    } else {
        materials_[0] = std::move(m);
        instanced_[0] = false;
    }
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    instanced_.assign(materials_.size(), false);
}

void MeshRenderer::MakeInstance(size_t slot) {
    if (instanced_[slot])
        return;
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
