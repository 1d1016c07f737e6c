/*
 * Gives a Titan its paint and its own broken-limb clips at start. Repaint settles on one colour
 * index, and ListFor maps each material's name to the texture list that index is used on.
 */
#include "game/enemies/monsters/Titan.h"

#include "engine/core/Random.h"
#include "game/data/DataLevel.h"
#include "game/world/GameWorld.h"

void Titan::Start() {
    BaseEnemy::Start();
    Repaint();
    // Set after BaseEnemy::Start, so it replaces whatever that call left there.
    dataBrokenAnim = dataBrokenAnimTitan;
}

const Titan::TextureList* Titan::ListFor(const std::string& materialName) const {
    // The renderer's own copy of a material file: "<folder>/<file> (Instance)".
    const auto slash = materialName.rfind('/');
    const std::string file = slash == std::string::npos ? materialName : materialName.substr(slash + 1);
    const std::string instance = " (Instance)";
    if (file == kBodyMaterial + instance)
        return &bodyTextureDic;
    if (file == kFaceMaterial + instance)
        return &faceTextureDic;
    if (file == kLimbMaterial + instance)
        return &limbTextureDic;
    // Null tells Repaint to leave the material as it is.
    return nullptr;
}

void Titan::Repaint() {
    const GameWorld* world = GameWorld::Current();
    // Without a world or progress the authored titanColor is used. Level 20 still keeps it; level
    // 21 is the first to draw.
    const DataLevel* progress = world ? world->Progress() : nullptr;
    // One draw per monster: face, body and limbs share it.
    const int colour = progress && progress->level > kLastAuthoredLevel ? engine::Random::Range(0, 3)
                                                                        : static_cast<int>(titanColor);
    for (const auto& ref : renderers) {
        engine::MeshRenderer* r = ref.get();
        if (!r)
            continue;
        for (const auto& m : r->materials()) {
            const TextureList* list = m ? ListFor(m->name) : nullptr;
            // A list too short for the colour leaves its material's texture unchanged.
            if (!list || colour >= static_cast<int>(list->size()))
                continue;
            if (const engine::TextureAsset* texture = (*list)[static_cast<std::size_t>(colour)].get())
                m->SetTexture("_MainTex", texture->texture);
        }
    }
}
