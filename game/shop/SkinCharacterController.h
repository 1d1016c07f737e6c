#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/data/TypeEquipment.h"
#include "game/shop/SkinTemplates.h"

// The shop's turning display: one weapon skin and one bullet skin on two spinning anchors,
// locked items drawn as black silhouettes. `stage` (the preview camera and the anchors) is shown
// only while the shop is.
class SkinCharacterController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SkinCharacterController>& f);

    engine::Ref<engine::Transform> weaponItemParentPosition;
    engine::Ref<engine::Transform> bulletItemParentPosition;
    engine::Ref<engine::GameObject> stage;
    engine::Ref<engine::GameObject> WeaponDisplayItem;
    engine::Ref<engine::GameObject> BulletDisplayItem;
    int idWeapon = 0;
    int idBullet = 0;
    engine::MaterialPropertyBlock block;

    void SetTemplates(SkinTemplates value) { templates_ = std::move(value); }
    const SkinTemplates& templates() const { return templates_; }

    void InitHat();
    void InitSkin();
    void Init();
    void ChangeSkin(TypeEquipment typeEquipment, int id);
    void ChangeWeapon(int id);
    void ChangeBullet(int id);
    void ShowStage(bool shown);

    void FixedUpdate() override;

private:
    // Puts the item's model under `anchor` in place of `shown`.
    void Display(TypeEquipment type, int id, engine::Transform* anchor,
                 engine::Ref<engine::GameObject>& shown);

    SkinTemplates templates_;
};
