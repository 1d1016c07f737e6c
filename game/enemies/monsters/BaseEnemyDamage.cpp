// How a monster takes hits: health, broken limbs and their clips, the flying pieces, the
// stagger, the death hand-off to the level and the slow-motion last shot.
#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/SoundManager.h"
#include "game/enemies/monsters/ArmorFuzzo.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/enemies/monsters/BodyPart.h"
#include "game/world/GameWorld.h"

namespace {

constexpr float kMaxHitDamage = 100; // a hit of this much kills, and no hit takes more
constexpr float kHealthBarTween = 0.2f;
constexpr float kLimbTorque = 50;     // impulse spin by the limb that was hit
constexpr float kBrokenTorque = 200;  // velocity-change spin when a limb breaks
constexpr float kForwardTorque = 300; // head, hips and tail hits
constexpr float kCrawlSpeed = 1.7f;

void PlayEnemySound(SoundEnenmyType type) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEnemyCollsionSound(type);
}

// An empty list or a null entry gives false, which is what stops a limb whose list was cleared
// from breaking a second time.
bool HasPiece(const BaseEnemy::PieceList& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<engine::GameObject>& piece) {
        const engine::GameObject* go = piece.get();
        return go && go->name == name;
    });
}

} // namespace

// Takes one hit through health, death and limbs in that order. Hits on a dead monster are ignored,
// and a hit that empties the health returns before the puppet, limb and stagger steps.
void BaseEnemy::TakeDamage(float damage, const std::string& nameHip) {
    if (IsDieState)
        return;
    // Only hits below the cap are scaled. With a ratio of 3, a neck hit of 30 becomes 90 and
    // leaves 10 of 100 health, while one of 40 becomes 120 and is cut to 100 by the next step.
    if (damage < kMaxHitDamage && nameHip == "Neck")
        damage *= static_cast<float>(headShotDamageRatio);
    HeathPoint -= std::min(damage, kMaxHitDamage);
    if (engine::Image* fill = hpImg.get()) {
        // The tween outlives this call, so its callbacks hold a checked reference instead of the
        // raw pointer; if the image goes away, reading gives 0 and writing does nothing. Health
        // can end below zero, for example 10 - 30 = -20, which makes the target -0.2 and needs the
        // clamped form.
        engine::Ref<engine::Image> ref(fill);
        engine::TweenManager::Current()
            .ToClamped01([ref] { return ref ? ref->fillAmount() : 0.0f; },
                         [ref](float v) {
                             if (ref)
                                 ref->SetFillAmount(v);
                         },
                         HeathPoint / 100, kHealthBarTween)
            .SetTarget(fill, [ref] { return static_cast<bool>(ref); });
    }
    if (engine::GameObject* bar = hpBar.get())
        bar->SetActive(true);

    if (HeathPoint <= 0) {
        // The slow-motion finish needs both slow motion in the world and this monster as the last
        // one counted. It does not mark the monster dead; the kill is counted only once CheckToDie
        // runs.
        const GameWorld* world = GameWorld::Current();
        if (world && world->IsSlowMotion() && world->EnemyAmount() == 1)
            SlowLastShot();
        else
            CheckToDie();
        return;
    }
    // A get-up still pending from an earlier hit is dropped before this hit changes the puppet and
    // staggers the monster.
    StopRoutine(_getUpRoutine);
    _getUpRoutine = {};
    // Kinds that cleared the flag keep their puppet settings, but they still lose health, break
    // limbs and run Injured.
    if (IsTakeEffectBullet)
        if (engine::PuppetMaster* p = puppet.get()) {
            p->mode = engine::PuppetMode::Active;
            p->pinPower = 1;
            p->pinWeight = 0;
        }
    // The name is tried against each list, and a list without it does nothing. Without this flag
    // limbs stay on until CheckToDie throws all of them off.
    if (isDetroyPart) {
        CheckToDestroyBodyPart(leftArmPartList, nameHip, PartListName::LeftArm);
        CheckToDestroyBodyPart(rightArmPartList, nameHip, PartListName::RightArm);
        CheckToDestroyBodyPart(leftLegPartList, nameHip, PartListName::LeftLeg);
        CheckToDestroyBodyPart(rightLegPartList, nameHip, PartListName::RightLeg);
        CheckToDestroyBodyPart(headPart, nameHip, PartListName::Head);
        CheckToDestroyBodyPart(hipPart, nameHip, PartListName::Hips);
    }
    Injured();
}

// Assigns in both cases, so a kind that ignores the request has the flag cleared, not just left as
// it was.
void BaseEnemy::SetDestroyBody() {
    isDestroyBody = !ignoresDestroyBody_;
}

// Breaks the limb as a whole: one matching name sends off all pieces in the list. Head and hips
// keep their lists, so a later hit there spins the body again.
void BaseEnemy::CheckToDestroyBodyPart(PieceList& list, const std::string& nameHip, PartListName part) {
    if (!HasPiece(list, nameHip))
        return;
    // Must come before DestroyBodyPart, because the torque check looks the name up in the same
    // lists that call empties.
    CheckToTorque(nameHip);
    SwitchBrokenAnim(part);
    // Head and hips stay on until death.
    if (part != PartListName::Head && part != PartListName::Hips)
        DestroyBodyPart(list);
}

void BaseEnemy::CheckToTorque(const std::string& nameHip) {
    struct Spin {
        const PieceList* list;
        engine::Vector3 torque;
    };
    // Opposite sides get opposite signs, so a left-arm hit turns the bodies about the up axis by
    // -50 and a right-arm hit by +50. Legs use the right axis instead.
    const Spin spins[] = {{&leftArmPartList, engine::Vector3::up() * -kLimbTorque},
                          {&rightArmPartList, engine::Vector3::up() * kLimbTorque},
                          {&leftLegPartList, engine::Vector3::right() * kLimbTorque},
                          {&rightLegPartList, engine::Vector3::right() * -kLimbTorque}};
    // Only the first list that still holds pieces is searched.
    for (const Spin& spin : spins) {
        if (spin.list->empty())
            continue;
        if (HasPiece(*spin.list, nameHip))
            for (const auto& body : EnemyBodies)
                if (engine::Rigidbody* b = body.get())
                    b->AddTorque(spin.torque, engine::ForceMode::Impulse);
        return;
    }
}

// Records what the loss of a part means for movement and attacks, swaps the clips to match, then
// spins the whole ragdoll. It does not detach anything; the caller does that afterwards.
void BaseEnemy::SwitchBrokenAnim(PartListName part) {
    engine::Vector3 torque;
    switch (part) {
    case PartListName::RightArm:
        m_isBrokenRightArm = true;
        isNoAttack = true; // never attacks again
        // Once a leg has broken, its run clip stays: a later arm loss still adds spin and, for the
        // right arm, ends attacks, but leaves the clip alone.
        if (!m_isLockSetAnim)
            SetAnimtation(StateAnim::Run, AnimOverrideName::BrokenRightArm);
        torque = engine::Vector3::up() * kBrokenTorque;
        break;
    case PartListName::LeftArm:
        if (!m_isLockSetAnim)
            SetAnimtation(StateAnim::Run, AnimOverrideName::BrokenLeftArm);
        torque = engine::Vector3::up() * -kBrokenTorque;
        break;
    case PartListName::RightLeg:
    case PartListName::LeftLeg: {
        const bool left = part == PartListName::LeftLeg;
        // Leg clips ignore this lock themselves, so the second broken leg can still replace the
        // limp with the crawl.
        m_isLockSetAnim = true;
        ++m_brokenLegAmount;
        // Each leg's list is emptied when it breaks, so a leg counts once and 2 means both are
        // gone. The first leg takes the count from 0 to 1 and picks a limp clip for its side.
        if (m_brokenLegAmount == 2) {
            m_isBothLegsBroken = true;
            SetAnimtation(StateAnim::Standup, AnimOverrideName::CrawlUp);
            SetAnimtation(StateAnim::Run, AnimOverrideName::CrawlMove);
            speed = kCrawlSpeed; // taken at the next patrol
        } else {
            if (left)
                m_isBrokenLeftLeg = true;
            SetAnimtation(StateAnim::Run,
                          left ? AnimOverrideName::BrokenLeftLeg : AnimOverrideName::BrokenRightLeg);
        }
        torque = engine::Vector3::right() * (left ? kBrokenTorque : -kBrokenTorque);
        break;
    }
    case PartListName::Head:
    case PartListName::Hips:
    case PartListName::Tail:
        torque = engine::Vector3::forward() * kForwardTorque;
        break;
    }
    // Null bodies are skipped. A velocity change ignores mass, so light and heavy ragdoll parts
    // get the same added spin.
    for (const auto& body : EnemyBodies)
        if (engine::Rigidbody* b = body.get())
            b->AddTorque(torque, engine::ForceMode::VelocityChange);
}

void BaseEnemy::DestroyBodyPart(PieceList& list) {
    for (const auto& piece : list)
        if (engine::GameObject* go = piece.get())
            SetUpPartToDestroy(*go);
    // Cleared only after the loop, since the pieces are read from this list. Emptying it marks the
    // limb as gone for later hits and for CheckToDie.
    list.clear();
}

// Turns one breakable piece into loose debris and hides its intact twin. A piece without a
// renderer is only switched on: it stays attached, gets no push and its twin remains visible.
void BaseEnemy::SetUpPartToDestroy(engine::GameObject& part) {
    part.SetActive(true);
    auto* renderer = part.GetComponent<engine::MeshRenderer>();
    if (!renderer)
        return;
    // One shared death material fills each slot the piece had, so a renderer with three slots gets
    // the same material three times. Without a death material the piece keeps its look.
    if (engine::MaterialAsset* death = deathMaterial.get(); death && death->material) {
        death->material->SetShader("MossHeron/StandardBlockXRay");
        renderer->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(
            renderer->sharedMaterials().size(), death->material));
    }
    part.AddComponent<engine::BoxCollider>();
    if (auto* body = part.GetComponent<engine::Rigidbody>()) {
        // Has to precede the torque and explosion calls, because a kinematic body does not respond
        // to forces.
        body->SetIsKinematic(false);
        const engine::Transform& self = transform();
        body->AddTorque(self.right() * engine::Random::Range(1000.0f, 2000.0f), engine::ForceMode::Impulse);
        body->AddTorque(self.up() * engine::Random::Range(500.0f, 1000.0f), engine::ForceMode::Impulse);
        // The blast starts at the explosion centre, or at the monster's own position when none is
        // set.
        const engine::GameObject* center = centerExplosion.get();
        const engine::Vector3 at = center ? center->transform().position() : self.position();
        const float radius = engine::Random::Range(12.0f, 16.0f);
        const float upwards = engine::Random::Range(3.0f, 4.0f);
        body->AddExplosionForce(30, at, radius, upwards, engine::ForceMode::Impulse);
    }
    // The volume sits on the piece's parent, so it must be switched off before the piece is
    // detached and that link is lost.
    if (engine::Transform* parent = part.transform().parent())
        if (auto* volume = parent->gameObject().GetComponent<engine::Collider>())
            volume->SetEnabled(false);
    // Detached pieces no longer hang under the monster, so switching its object off in CheckToDie
    // does not hide them.
    part.transform().SetParent(nullptr, true);

    // The names must match exactly. Null entries are skipped inside the search, so a found twin
    // can be used without another check.
    auto twin =
        std::find_if(rootPartList.begin(), rootPartList.end(),
                     [&](const engine::Ref<engine::GameObject>& p) { return p && p->name == part.name; });
    if (twin != rootPartList.end())
        (*twin)->SetActive(false);
    else
        engine::Debug::Log("Null khong co de an di");

    if (dynamic_cast<ArmorFuzzo*>(this))
        if (auto* armour = part.GetComponent<BodyPart>())
            armour->ActiveBreakingArmor();
}

void BaseEnemy::CheckToDie() {
    // A monster bursts and counts as a kill once.
    if (IsDieState)
        return;
    // Pieces fly off before the monster's object is switched off. Limbs broken earlier have empty
    // lists and are passed over.
    for (PieceList* list :
         {&leftArmPartList, &rightArmPartList, &leftLegPartList, &rightLegPartList, &headPart, &hipPart})
        DestroyBodyPart(*list);
    // The monster's own object, not the level node it may hang under.
    gameObject().SetActive(false);
    // Virtual, so kinds add their own death steps here. An override has to reach DieSteps, which
    // sets the flag that guards against a second death and lowers the enemy count.
    Die();
}

void BaseEnemy::Die() {
    DieSteps(true);
}

// Shared by the kinds' Die overrides. Stops the get-up, kills the puppet, switches off animation
// and navigation, then reports the kill to the world if there is one.
void BaseEnemy::DieSteps(bool switchOffCenter) {
    StopRoutine(_getUpRoutine);
    _getUpRoutine = {};
    PlayEnemySound(SoundEnenmyType::Die);
    if (engine::PuppetMaster* p = puppet.get())
        p->state = engine::PuppetState::Dead;
    if (engine::GameObject* bar = hpBar.get())
        bar->SetActive(false);
    IsDieState = true;
    if (engine::Animator* animator = enemyAnimator.get())
        animator->SetEnabled(false);
    if (engine::NavMeshAgent* agent = enemyAgent.get()) {
        agent->speed = 0;
        agent->SetEnabled(false);
    }
    GameWorld* world = GameWorld::Current();
    if (world) {
        world->SetEnemyAmount(world->EnemyAmount() - 1);
        world->UpdateInfoUI(InfoType::KILL);
    }
    if (switchOffCenter) {
        // The delayed switch-off runs from the tween manager after m_timeOffRb, 5 by default. It
        // holds a reference to the centre and not to the monster, so it does nothing if the centre
        // is gone by then.
        engine::Ref<engine::GameObject> center = centerExplosion;
        engine::TweenManager::Current()
            .CreateSequence()
            .AppendInterval(static_cast<float>(m_timeOffRb))
            .AppendCallback([center] {
                if (engine::GameObject* c = center.get())
                    c->SetActive(false);
            });
    }
    // Tested after the count was lowered: going from 2 to 1 continues the level, going from 1 to 0
    // wins it.
    if (world && world->EnemyAmount() == 0)
        world->EndGame(LevelResult::Win);
}

// Freezes the monster and hands the scene over to the bullet. Health is already at or below zero
// here, but IsDieState stays false so that CheckToDie can still burst the monster.
void BaseEnemy::SlowLastShot() {
    engine::Debug::Log("Take Damage Last Shot");
    GameWorld* world = GameWorld::Current();
    if (world)
        world->StopCountDown();
    // From here TakeDamage no longer puts the puppet back into active mode, which would undo the
    // kinematic pose set below.
    IsTakeEffectBullet = false;
    if (world) {
        world->ShowTopBar(false);
        // The bullet's own steps: its layer, model, camera and trigger volume.
        world->ReadyLastShotBullet();
        if (engine::GameObject* gun = world->SniperGunObject())
            gun->SetActive(false);
    }
    if (engine::PuppetMaster* p = puppet.get()) {
        p->mode = engine::PuppetMode::Kinematic;
        p->fixTargetTransforms = false;
    }
    if (engine::Animator* animator = enemyAnimator.get())
        animator->SetEnabled(false);
    // This volume is switched on only for the last shot, while the agent is stopped but stays
    // enabled.
    if (engine::Collider* volume = checkDieCollider.get())
        volume->SetEnabled(true);
    if (engine::NavMeshAgent* agent = enemyAgent.get())
        agent->speed = 0;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySlowBulletSoundFx();
    if (world) {
        world->DoSlowMotion();
        world->SetLastShot(true);
        if (engine::GameObject* player = world->PlayerObject())
            player->SetActive(false);
    }
}

// Releases the collected ragdoll bodies to physics, for instance after they were held kinematic;
// null entries are skipped.
void BaseEnemy::TurnOnRigid() {
    for (const auto& body : EnemyBodies)
        if (engine::Rigidbody* b = body.get())
            b->SetIsKinematic(false);
}
