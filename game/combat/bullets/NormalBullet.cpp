/*
 * Runs the pooled rifle bullet in two modes. An ordinary shot picks its skin on enabling and ends
 * at its first collision, back in the pool. BeginLastShot turns the same object into the last
 * shot's carrier: its solid colliders become triggers, so hits arrive through OnTriggerEnter and
 * OnTriggerExit, which run the death check before the bullet returns. What BeginLastShot changes
 * it also records, and OnDisable undoes it from those records, so a disable has to come between
 * two calls of BeginLastShot.
 */
#include "game/combat/bullets/NormalBullet.h"

#include "engine/content/Fields.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/audio/SoundManager.h"
#include "game/combat/cameras/CameraController.h"
#include "game/combat/destruction/BrokenObject.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/TypeEquipment.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/world/GameWorld.h"

namespace {

// Depth first, parent before children, pairing each object with the layer it has at this moment.
void CollectLayers(engine::GameObject& go,
                   std::vector<std::pair<engine::Ref<engine::GameObject>, int>>& out) {
    out.emplace_back(&go, go.layer());
    engine::Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i)
        CollectLayers(t.GetChild(i)->gameObject(), out);
}

} // namespace

void NormalBullet::Describe(engine::Fields<NormalBullet>& f) {
    BaseBullet::Describe(f);
    f.Field("bulletList", &NormalBullet::bulletList);
    f.Field("BulletCam", &NormalBullet::BulletCam);
    f.Field("CurrentBullet", &NormalBullet::CurrentBullet);
    f.Field("_isLast", &NormalBullet::_isLast);
}

void NormalBullet::OnEnable() {
    Init();
}

// Skins are matched by position, so the order of bulletList has to follow the item ids. Without
// player data the id is 0 and the first entry shows; an id past the end hides the whole list and
// leaves CurrentBullet as it was.
void NormalBullet::Init() {
    GameWorld* world = GameWorld::Current();
    PlayerDataManager* data = world ? world->PlayerData() : nullptr;
    const int skin = data ? data->GetIdItem(TypeEquipment::BULLET) : 0;
    for (size_t i = 0; i < bulletList.size(); ++i) {
        engine::GameObject* entry = bulletList[i].get();
        if (!entry)
            continue;
        const bool shown = static_cast<int>(i) == skin;
        entry->SetActive(shown);
        if (shown)
            CurrentBullet = entry->GetComponent<engine::MeshRenderer>();
    }
}

// Runs after ordinary shots too; the lists are then empty and rigShown_ is false, so nothing but
// the flags is written.
void NormalBullet::OnDisable() {
    for (auto& [go, layer] : layersBeforeLastShot_)
        if (engine::GameObject* g = go.get())
            g->SetLayer(layer);
    layersBeforeLastShot_.clear();
    // Only colliders that BeginLastShot switched are listed, so one that was a trigger beforehand
    // stays a trigger.
    for (engine::Ref<engine::Collider>& c : madeTrigger_)
        if (engine::Collider* collider = c.get())
            collider->SetIsTrigger(false);
    madeTrigger_.clear();
    if (rigShown_)
        if (engine::GameObject* rig = BulletCam.get())
            rig->SetActive(false);
    rigShown_ = false;
    _isLast = false;
}

void NormalBullet::BeginLastShot() {
    // The whole tree, not only the body: the bullet camera tells the bullet's model by its layer.
    layersBeforeLastShot_.clear();
    // The layers have to be recorded before the loop below overwrites them, or kLastShotLayer
    // would be restored as if it were the original.
    CollectLayers(gameObject(), layersBeforeLastShot_);
    for (auto& [go, layer] : layersBeforeLastShot_)
        go->SetLayer(kLastShotLayer);
    // EndLastShotFlight leaves this renderer disabled, so a bullet that carries a second last shot
    // has to enable it again here.
    if (engine::MeshRenderer* model = CurrentBullet.get())
        model->SetEnabled(true);
    if (engine::GameObject* rig = BulletCam.get()) {
        rig->SetActive(true);
        rigShown_ = true;
    }
    std::vector<engine::Collider*> colliders;
    gameObject().GetComponents<engine::Collider>(colliders);
    for (engine::Collider* c : colliders)
        if (!c->isTrigger()) {
            c->SetIsTrigger(true);
            madeTrigger_.emplace_back(c);
        }
}

void NormalBullet::OnCollisionEnter(const engine::Collision& collision) {
    if (SoundManager* sound = Sound())
        sound->PlayBulletExplosionSoundFx();
    Vibrate(30);
    engine::GameObject* other = collision.gameObject;
    // Breaking and blood both belong to armour hits; a collision with another layer just makes the
    // sound, vibrates and ends the bullet.
    if (other && other->layer() == kArmourLayer) {
        if (BrokenObject* plate = other->GetComponent<BrokenObject>())
            plate->Breaking();
        if (!collision.contacts.empty()) {
            const engine::ContactPoint& contact = collision.contacts.front();
            SpawnFx(bloodFx, contact.point, UpToNormal(contact.normal));
        }
    }
    ReturnToPool(false);
}

void NormalBullet::OnTriggerEnter(engine::Collider& other) {
    GameWorld* world = GameWorld::Current();
    if (other.gameObject().layer() != kBodyPartLayer || !world || !world->IsLastShot())
        return;
    // Set before the flight ends, so a later OnTriggerExit of this flight returns early instead of
    // repeating the death check.
    _isLast = true;
    Vibrate(40);
    SpawnFx(bloodFx, other.ClosestPoint(transform().position()));
    if (SoundManager* sound = Sound())
        sound->PlayEnemyCollsionSound(SoundEnenmyType::Injured);
    // Comes before the return to the pool because the camera hand-over copies the pose of the rig
    // that the shot bullet carries.
    CheckSlowDieLastShot();
    EndLastShotFlight();
}

// Covers a flight that leaves a monster's tagged volume without a body part hit having been
// accepted: the death check still runs, but without the blood and the injured sound.
void NormalBullet::OnTriggerExit(engine::Collider& other) {
    if (_isLast || !(other.CompareTag("Enemy") || other.CompareTag("FlyEnemy")))
        return;
    CheckSlowDieLastShot();
    EndLastShotFlight();
}

void NormalBullet::EndLastShotFlight() {
    if (engine::MeshRenderer* model = CurrentBullet.get())
        model->SetEnabled(false);
    ReturnToPool(false);
}

void NormalBullet::CheckSlowDieLastShot() {
    GameWorld* world = GameWorld::Current();
    if (!world || world->EnemyAmount() != 1)
        return;
    // A copy: a death can end the level, and the level may change its list.
    const std::vector<engine::Ref<BaseEnemy>> enemies = world->Enemies();
    // The index has to stay that of the full list, since the camera looks the monster up by it.
    // With a count of 1 and three entries of which only the last has health 0 and IsDieState
    // false, entries 0 and 1 are skipped and the camera gets index 2.
    for (size_t i = 0; i < enemies.size(); ++i) {
        BaseEnemy* enemy = enemies[i].get();
        if (!enemy || enemy->HeathPoint > 0 || enemy->IsDieState)
            continue;
        engine::GameObject* shot = world->ShotBullet();
        // The rig is taken from the world's shot bullet, which need not be the bullet running this
        // check.
        if (NormalBullet* carrier = shot ? shot->GetComponent<NormalBullet>() : nullptr)
            if (engine::GameObject* rig = carrier->BulletCam.get())
                rig->SetActive(false);
        if (engine::GameObject* gun = world->SniperGunObject())
            gun->SetActive(false);
        if (CameraController* cam = world->MainCameraController())
            cam->SetupLastShopCam(static_cast<int>(i));
        // Comes last: SetupLastShopCam reads the monster from the world's own list, which this
        // death may change.
        enemy->CheckToDie();
    }
}
