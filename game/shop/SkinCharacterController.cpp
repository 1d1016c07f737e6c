/*
 * Shows one weapon model and one bullet model on two anchors and turns them. Init takes the
 * equipped ids from the player data, while ChangeSkin takes the id to preview; both end in
 * Display, which replaces the model under the matching anchor and tints it black when the item is
 * locked. Nothing here writes to the player data, so a preview equips nothing.
 */
#include "game/shop/SkinCharacterController.h"

#include "engine/content/Fields.h"
#include "engine/content/Instantiate.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/PlayerDataManager.h"
#include "game/world/GameWorld.h"

namespace {

PlayerDataManager* Data() {
    GameWorld* world = GameWorld::Current();
    return world ? world->PlayerData() : nullptr;
}

// Id 0 is the default item and counts as unlocked even without player data; with no data, other
// ids count as locked.
bool Unlocked(TypeEquipment type, int id) {
    if (id == 0)
        return true;
    PlayerDataManager* data = Data();
    return data && data->GetUnlockItem(type, id);
}

} // namespace

void SkinCharacterController::InitHat() {
    PlayerDataManager* data = Data();
    ChangeWeapon(data ? data->GetIdItem(TypeEquipment::WEAPON) : 0);
}

void SkinCharacterController::InitSkin() {
    PlayerDataManager* data = Data();
    ChangeBullet(data ? data->GetIdItem(TypeEquipment::BULLET) : 0);
}

void SkinCharacterController::Init() {
    InitHat();
    InitSkin();
}

// Types other than BULLET and WEAPON are ignored.
void SkinCharacterController::ChangeSkin(TypeEquipment typeEquipment, int id) {
    if (typeEquipment == TypeEquipment::BULLET)
        ChangeBullet(id);
    else if (typeEquipment == TypeEquipment::WEAPON)
        ChangeWeapon(id);
}

void SkinCharacterController::ChangeWeapon(int id) {
    Display(TypeEquipment::WEAPON, id, weaponItemParentPosition.get(), WeaponDisplayItem);
}

void SkinCharacterController::ChangeBullet(int id) {
    Display(TypeEquipment::BULLET, id, bulletItemParentPosition.get(), BulletDisplayItem);
}

void SkinCharacterController::Display(TypeEquipment type, int id, engine::Transform* anchor,
                                      engine::Ref<engine::GameObject>& shown) {
    // At once, not at the end of the frame: the anchor holds one model at a time.
    if (engine::GameObject* old = shown.get())
        engine::Object::DestroyImmediate(old);
    // Cleared before the early returns below, so a missing anchor or template leaves the slot
    // empty.
    shown.reset();
    if (!anchor)
        return;
    // The id is recorded before the template lookup, so it holds the requested item even when no
    // model can be made.
    const bool weapon = type == TypeEquipment::WEAPON;
    (weapon ? idWeapon : idBullet) = id;
    const auto& list = weapon ? templates_.weapons : templates_.bullets;
    const engine::AssetRef<engine::Prefab>* ref = nullptr;
    // With 3 templates, id 2 takes list[2], id 0 or -1 takes the default, and id 3 leaves ref
    // null, so the anchor stays empty.
    if (id <= 0)
        ref = weapon ? &templates_.defaultWeapon : &templates_.defaultBullet;
    else if (static_cast<std::size_t>(id) < list.size())
        ref = &list[static_cast<std::size_t>(id)];
    const engine::Prefab* prefab = ref ? ref->get() : nullptr;
    if (!prefab)
        return;
    engine::GameObject* made = engine::Instantiate(*prefab, anchor);
    if (!made)
        return;
    shown = made;
    if (Unlocked(type, id))
        return;
    block = engine::MaterialPropertyBlock();
    block.SetColor("_Color", engine::Color(0, 0, 0, 1));
    for (engine::MeshRenderer* renderer : made->GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->SetPropertyBlock(block);
}

void SkinCharacterController::ShowStage(bool shown) {
    if (engine::GameObject* s = stage.get())
        s->SetActive(shown);
}

// The anchor turns rather than the model, so a newly placed model carries on from the current
// angle.
void SkinCharacterController::FixedUpdate() {
    for (engine::Transform* anchor : {weaponItemParentPosition.get(), bulletItemParentPosition.get()}) {
        if (!anchor)
            continue;
        engine::Vector3 euler = anchor->localEulerAngles();
        euler.y += 1.0f;
        anchor->SetLocalEulerAngles(euler);
    }
}

// The templates are not among the fields; they come through SetTemplates and must be there before
// a model can be shown.
void SkinCharacterController::Describe(engine::Fields<SkinCharacterController>& f) {
    f.Field("weaponItemParentPosition", &SkinCharacterController::weaponItemParentPosition);
    f.Field("bulletItemParentPosition", &SkinCharacterController::bulletItemParentPosition);
    f.Field("stage", &SkinCharacterController::stage);
    f.Field("WeaponDisplayItem", &SkinCharacterController::WeaponDisplayItem);
    f.Field("BulletDisplayItem", &SkinCharacterController::BulletDisplayItem);
    f.Field("idWeapon", &SkinCharacterController::idWeapon);
    f.Field("idBullet", &SkinCharacterController::idBullet);
}
