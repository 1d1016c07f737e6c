#pragma once

#include "engine/render/TextureAsset.h"
#include "game/enemies/monsters/BaseEnemy.h"

// The big monster that repaints itself on generated levels.
class Titan : public BaseEnemy {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        BaseEnemy::Describe(f);
        f.Field("dataBrokenAnimTitan", &Titan::dataBrokenAnimTitan);
        f.Field("faceTextureDic", &Titan::faceTextureDic);
        f.Field("bodyTextureDic", &Titan::bodyTextureDic);
        f.Field("limbTextureDic", &Titan::limbTextureDic);
        f.Field("titanColor", &Titan::titanColor);
    }

    using TextureList = std::vector<engine::AssetRef<engine::TextureAsset>>;

    // Materials are told apart by these file names; each takes its list's texture at the colour index.
    static constexpr const char* kFaceMaterial = "texture_titan_face_1Material";
    static constexpr const char* kBodyMaterial = "texture_titan_body_1Material";
    static constexpr const char* kLimbMaterial = "texture_titan_limbs_1Material";
    // Above this level the paint is drawn at random.
    static constexpr int kLastAuthoredLevel = 20;

    void Start() override;

    engine::AssetRef<DataBrokenAnim> dataBrokenAnimTitan;
    TextureList faceTextureDic; // indexed by TitanColor
    TextureList bodyTextureDic;
    TextureList limbTextureDic;
    TitanColor titanColor = TitanColor::Red;

private:
    void Repaint();
    const TextureList* ListFor(const std::string& materialName) const;
};
