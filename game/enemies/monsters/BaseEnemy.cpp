/*
 * Drives a monster's behaviour: walking between targets, attacking on arrival, throwing while idle
 * and recovering from an injury. SelectState only raises flags; Update reads them once the game
 * has started and passes a state to ChangeEnemyState, which runs the action. Patroling and
 * Attacking hand over to each other through timers: a patrol grants permission to attack after a
 * delay, and an attack leads back to patrol. Broken limbs change the attack through clips that
 * SetAnimtation places in the monster's own override controller, which Start has to install first.
 */
#include "game/enemies/monsters/BaseEnemy.h"

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/pool/SimplePool.h"
#include "game/world/GameWorld.h"

namespace {

constexpr float kTurnRate = 5;         // share of the turn per second of FaceTarget
constexpr float kAttackPermission = 3; // game seconds after setting out
constexpr float kAttackReturn = 1.2f;  // real seconds
constexpr float kThrowDelayMin = 2;    // real seconds, uniform
constexpr float kThrowDelayMax = 5;
constexpr float kThrowTurnDuration = 0.6f; // the monster turns to its throw target
constexpr float kThrowTorque = 5;
constexpr float kThrowReachShare = 3; // the throw's forward push is distance / 3

// Without a current world the game counts as not started, so Update does nothing.
bool IsStartGame() {
    const GameWorld* world = GameWorld::Current();
    return world && world->IsStartGame();
}

} // namespace

// Overwrites whatever these fields held before. The target index starts on the last entry so that
// the first Patroling wraps to entry 0; with an empty list it is -1, and targets added later also
// begin at 0.
void BaseEnemy::Awake() {
    IsDieState = false;
    timeRecuperation = 4;
    IsTakeEffectBullet = true;
    m_brokenLegAmount = 0;
    m_timeOffRb = 5;
    HeathPoint = 100;
    m_targetIndex = static_cast<int>(targetList.size()) - 1;
}

void BaseEnemy::Start() {
    InstallOverrideController();
    UseSharedClipSet();
    CollectBodies();
    SetVisiable();
}

// Keeps the present clip set when there is no world, no player data or no shared set.
void BaseEnemy::UseSharedClipSet() {
    if (const GameWorld* world = GameWorld::Current())
        if (const PlayerDataManager* data = world->PlayerData(); data && !data->DataBrokenAnim.empty())
            dataBrokenAnim = data->DataBrokenAnim;
}

// Gives each monster an override controller of its own, so clips swapped in for its broken limbs
// do not show on others using the same base. Without an animator or base nothing is installed, and
// SetAnimtation then does nothing.
void BaseEnemy::InstallOverrideController() {
    engine::Animator* animator = enemyAnimator.get();
    if (!animator)
        return;
    const engine::RuntimeAnimatorController* current = animator->runtimeAnimatorController();
    // If a runtime controller is already set, its base is used, so the new override is not stacked
    // on another one.
    const engine::AnimatorController* base = current ? current->baseController() : animator->controller.get();
    if (!base)
        return;
    animOverrideController = std::make_shared<engine::AnimatorOverrideController>(base);
    animator->SetRuntimeAnimatorController(animOverrideController);
}

// Both lists are cleared before filling, so a repeated call does not duplicate entries. The die
// collider is taken from the monster's own object, not from the model or the puppet.
void BaseEnemy::CollectBodies() {
    renderers.clear();
    if (engine::GameObject* model = modelEnemy.get())
        for (engine::MeshRenderer* r : model->GetComponentsInChildren<engine::MeshRenderer>())
            renderers.emplace_back(r);
    checkDieCollider = GetComponent<engine::Collider>();
    EnemyBodies.clear();
    if (engine::GameObject* root = puppetObj.get())
        for (engine::Rigidbody* body : root->GetComponentsInChildren<engine::Rigidbody>())
            EnemyBodies.emplace_back(body);
}

void BaseEnemy::SetVisiable() {
    for (const auto& ref : renderers)
        if (engine::MeshRenderer* r = ref.get())
            for (const auto& m : r->materials())
                ApplyXRay(m.get());
}

void BaseEnemy::ApplyXRay(engine::Material* material) {
    if (!material)
        return;
    material->SetShader("MossHeron/Standard (XRay)");
    material->SetColor("_XrayColor", engine::Color(1, 0, 0, 1));
    material->SetColor("_XrayInverseColor", engine::Color(0.5754716f, 0.5754716f, 0.5754716f, 0));
    material->SetFloat("_XRayIntensity", 3);
}

// Takes the place of the plain Start steps for horned monsters; a null `ownSet` means the shared
// clips. The horn has to be added after CollectBodies, which rebuilds `renderers`, and before
// SetVisiable, which goes through that list. A missing horn leaves an empty slot that SetVisiable
// skips.
void BaseEnemy::StartWithHorn(const engine::AssetRef<DataBrokenAnim>* ownSet, engine::GameObject* horn,
                              std::vector<engine::Ref<engine::MeshRenderer>>& newRenderers) {
    if (ownSet)
        dataBrokenAnim = *ownSet;
    else
        UseSharedClipSet();
    InstallOverrideController();
    CollectBodies();
    // The horn sits outside the model: one slot more, so it gets the x-ray look too.
    newRenderers = renderers;
    newRenderers.emplace_back(horn ? horn->GetComponent<engine::MeshRenderer>() : nullptr);
    renderers = newRenderers;
    SetVisiable();
}

void BaseEnemy::Update() {
    if (!IsStartGame())
        return;
    // Runs on every frame while isIdleState is set, so the Idle branch must bear repetition;
    // isThrowFirstTime keeps its trigger to a single firing.
    if (isIdleState) {
        m_isSelectIdleState = true;
        ChangeEnemyState(EnemyState::Idle);
    }
    // Patroling has just chosen a new target, so the frame ends here, before the arrival test.
    if (isPatrolState) {
        ChangeEnemyState(EnemyState::Patrol);
        return;
    }
    engine::NavMeshAgent* agent = enemyAgent.get();
    if (IsDieState || !agent || m_isSelectIdleState)
        return;
    // A pending path has no usable remaining distance yet, hence the first test. An arrived
    // monster with isNoAttack walks on at once; others wait here until m_isAttackState is set.
    if (!agent->pathPending() && agent->remainingDistance() < agent->stoppingDistance) {
        // An arrived monster does not turn.
        if (isNoAttack)
            ChangeEnemyState(EnemyState::Patrol);
        else if (m_isAttackState)
            ChangeEnemyState(EnemyState::Attack);
        return;
    }
    FaceTarget();
}

engine::Transform* BaseEnemy::CurrentTarget() const {
    if (m_targetIndex < 0 || m_targetIndex >= static_cast<int>(targetList.size()))
        return nullptr;
    return targetList[static_cast<std::size_t>(m_targetIndex)].get();
}

void BaseEnemy::FaceTarget() {
    const engine::Transform* target = CurrentTarget();
    if (!target)
        return;
    engine::Transform& self = transform();
    const engine::Vector3 direction = (target->position() - self.position()).normalized();
    // Dropping the height keeps the monster upright: it turns only about the vertical axis, even
    // towards a higher or lower target.
    const engine::Quaternion look = engine::Quaternion::LookRotation({direction.x, 0, direction.z});
    // Each frame covers a share of the turn still left: at 0.02 s per frame that is 0.02 * 5 =
    // 0.1, so 90 degrees away becomes 81. The turn slows as it nears its end.
    self.SetRotation(engine::Quaternion::Slerp(self.rotation(), look, engine::Time::deltaTime() * kTurnRate));
}

// The Patrol, Throw and Attack branches lower their flag before acting. Otherwise Update would
// start a patrol or an attack again on the next frame.
void BaseEnemy::ChangeEnemyState(EnemyState state) {
    switch (state) {
    case EnemyState::Patrol:
        isPatrolState = false;
        Patroling();
        break;
    case EnemyState::Idle:
        if (isThrowFirstTime) {
            if (engine::Animator* animator = enemyAnimator.get())
                animator->SetTrigger("Throw");
            isThrowFirstTime = false;
        }
        m_isThrowState = true;
        // An idle thrower never loses limbs, whatever its destruction selection.
        isDetroyPart = false;
        break;
    case EnemyState::Throw:
        m_isThrowState = false;
        ThrowingObject();
        break;
    case EnemyState::Attack:
        m_isAttackState = false;
        Attacking();
        break;
    case EnemyState::Injured:
        Injured();
        break;
    case EnemyState::Die:
        Die();
        break;
    }
}

void BaseEnemy::Patroling() {
    const int last = static_cast<int>(targetList.size()) - 1;
    // Steps through the targets in a circle: with three entries the index goes 0, 1, 2 and back to
    // 0.
    m_targetIndex = m_targetIndex == last ? 0 : m_targetIndex + 1;
    engine::NavMeshAgent* agent = enemyAgent.get();
    if (agent)
        agent->speed = speed;
    if (engine::Animator* animator = enemyAnimator.get())
        animator->SetTrigger("Patrol");
    // An empty walk-target list gives no destination.
    if (const engine::Transform* target = CurrentTarget(); target && agent && agent->isOnNavMesh())
        agent->SetDestination(target->position());
    // The timer holds a Ref instead of a bare pointer and tests it on firing, since the monster
    // may be gone by then. Until it fires, an arrival in Update starts no attack.
    engine::Ref<BaseEnemy> self(this);
    engine::TweenManager::Current()
        .CreateSequence()
        .AppendInterval(kAttackPermission)
        .AppendCallback([self] {
            if (BaseEnemy* e = self.get())
                e->m_isAttackState = true;
        })
        .SetTarget(this, [self] { return static_cast<bool>(self); });
}

void BaseEnemy::Attacking() {
    CheckAttackType();
    if (engine::Animator* animator = enemyAnimator.get())
        animator->SetTrigger("Attack");
    // The monster stands still during the attack; Patroling restores its speed when the delayed
    // call below returns it to patrol.
    if (engine::NavMeshAgent* agent = enemyAgent.get())
        agent->speed = 0;
    engine::Ref<BaseEnemy> self(this);
    engine::TweenManager::Current()
        .DelayedCall(kAttackReturn,
                     [self] {
                         if (BaseEnemy* e = self.get())
                             e->ChangeEnemyState(EnemyState::Patrol);
                     })
        .SetTarget(this, [self] { return static_cast<bool>(self); });
}

// Picks the clip before the Attack trigger is set. Two broken legs outrank the attack type and
// always give CrawlMove. A KillAttack stomps with the right leg if the left is broken, otherwise
// with the left. Other types use Break, but with a broken right arm the clip set earlier stays.
void BaseEnemy::CheckAttackType() {
    if (m_isBothLegsBroken) {
        SetAnimtation(StateAnim::Attack, AnimOverrideName::CrawlMove);
        return;
    }
    if (attackType == AttackAnimType::KillAttack)
        SetAnimtation(StateAnim::Attack,
                      m_isBrokenLeftLeg ? AnimOverrideName::StompRight : AnimOverrideName::StompLeft);
    else if (!m_isBrokenRightArm)
        SetAnimtation(StateAnim::Attack, AnimOverrideName::Break);
}

// Looks up the clip id by the numeric value of `name`, loads the clip and puts it under the
// state's name from the enum table. If any step finds nothing, the earlier override stays in
// place.
void BaseEnemy::SetAnimtation(StateAnim stateAnim, AnimOverrideName name) {
    if (!animOverrideController)
        return;
    const DataBrokenAnim* set = dataBrokenAnim.get();
    engine::AssetDatabase* database = dataBrokenAnim.database();
    if (!set || !database)
        return;
    const std::string clipId = set->ClipId(static_cast<int>(name));
    const engine::AnimationClip* clip =
        clipId.empty() ? nullptr : database->Load<engine::AnimationClip>(clipId);
    if (!clip)
        return;
    const std::string* state = engine::EnumTableOf<StateAnim>().NameOf(static_cast<std::int64_t>(stateAnim));
    if (state)
        animOverrideController->Set(*state, clip);
}

void BaseEnemy::ThrowingObject() {
    engine::Transform* hand = nullptr;
    // The object is held by the parent of the piece named "RightHand", not by the piece itself;
    // the first match decides.
    for (const auto& piece : rightArmPartList)
        if (engine::GameObject* go = piece.get(); go && go->name == "RightHand") {
            hand = go->transform().parent();
            break;
        }
    // A thrower without a hand or without targets does not throw.
    if (!hand || throwTargetList.empty())
        return;
    engine::GameObject* thrown =
        SimplePool::Spawn(PoolTemplate(throwndObjectTemplate), hand->position(), hand->rotation());
    if (!thrown)
        return;
    thrown->transform().SetParent(hand, true);
    // The index relies on Range leaving out its upper bound: with 4 targets it must give 0 to 3.
    const auto pick =
        static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(throwTargetList.size())));
    engine::GameObject* target = throwTargetList[pick].get();
    if (target) {
        const engine::Vector3 offset = target->transform().position() - thrown->transform().position();
        const float distance = offset.magnitude();
        const engine::Vector3 direction = offset.normalized();
        engine::Transform& self = transform();
        engine::Vector3 euler = self.eulerAngles();
        // Only the heading is replaced; the monster's own x and z angles are kept.
        euler.y = engine::Quaternion::LookRotation(direction).eulerAngles().y;
        engine::TransformTweens::Rotate(self, euler, kThrowTurnDuration, engine::RotateMode::Fast);
        // Let go of the hand before the pushes, or the object would go on following the arm; it
        // keeps its world position. The forward push grows with distance: 6 units away gives 6 / 3
        // = 2.
        thrown->transform().SetParent(nullptr, true);
        if (auto* body = thrown->GetComponent<engine::Rigidbody>()) {
            body->SetIsKinematic(false);
            body->AddTorque(engine::Vector3::right() * kThrowTorque, engine::ForceMode::VelocityChange);
            body->AddForce(engine::Vector3::up() * throwUpValue, engine::ForceMode::VelocityChange);
            body->AddForce(direction * (distance / kThrowReachShare), engine::ForceMode::VelocityChange);
        }
    }
    // Allows IdleToAttak to schedule the next throw. After the early returns above the flag stays
    // as the caller left it, until the Idle branch sets it again.
    m_isThrowState = true;
}

void BaseEnemy::Injured() {
    if (!isIdleState)
        if (engine::Animator* animator = enemyAnimator.get())
            animator->SetBool("isMove", true);
    // Starts the wait after which the puppet is set to Kinematic. Idle monsters get this too, only
    // without the "isMove" flag.
    _getUpRoutine = StartRoutine(GetUpRoutine());
}

engine::Routine BaseEnemy::GetUpRoutine() {
    // Awake sets this wait to 4 seconds. The puppet is looked up after the wait, so one that has
    // gone by then is skipped.
    co_await engine::Seconds{timeRecuperation};
    if (engine::PuppetMaster* p = puppet.get())
        p->mode = engine::PuppetMode::Kinematic;
}

// Flags are only raised here, so repeated calls add up, and Update acts on them later. NO_ATTACK
// raises isPatrolState as well, because that is what starts the first walk.
void BaseEnemy::SelectState(StateSelection state) {
    switch (state) {
    case StateSelection::IDLE:
        isIdleState = true;
        break;
    case StateSelection::NO_ATTACK:
        isNoAttack = true;
        isPatrolState = true;
        break;
    case StateSelection::PATROL:
        isPatrolState = true;
        break;
    }
}

// BOTH passes both tests. For an idle monster isDetroyPart does not last, since the Idle branch
// lowers it again.
void BaseEnemy::SelectDestroy(DestroySelection destroySelection) {
    if (destroySelection == DestroySelection::BODY || destroySelection == DestroySelection::BOTH)
        isDestroyBody = true;
    if (destroySelection == DestroySelection::PART || destroySelection == DestroySelection::BOTH)
        isDetroyPart = true;
}

// Children are appended in order, which becomes the walking order; a second call extends the list
// instead of replacing it.
void BaseEnemy::SetUpDestination(engine::Transform* destinationSet) {
    if (!destinationSet)
        return;
    for (int i = 0; i < destinationSet->childCount(); ++i)
        targetList.emplace_back(destinationSet->GetChild(i));
}

void BaseEnemy::SetUpThrowTarget(engine::Transform* destinationSet) {
    if (!destinationSet)
        return;
    for (int i = 0; i < destinationSet->childCount(); ++i)
        throwTargetList.emplace_back(&destinationSet->GetChild(i)->gameObject());
}

void BaseEnemy::AttackToThrowing() {
    m_isThrowState = false;
    ThrowingObject();
}

// Sets off the next "Throw" trigger after a random 2 to 5 seconds, but only if m_isThrowState
// shows the previous throw is over. The delayed call captures just the animator and tests it again
// on firing.
void BaseEnemy::IdleToAttak() {
    if (!m_isThrowState)
        return;
    engine::Ref<engine::Animator> animator = enemyAnimator;
    engine::TweenManager::Current().DelayedCall(engine::Random::Range(kThrowDelayMin, kThrowDelayMax),
                                                [animator] {
                                                    if (engine::Animator* a = animator.get())
                                                        a->SetTrigger("Throw");
                                                });
}

void BaseEnemy::CheckToPlayFootStepSound() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEnemyCollsionSound(SoundEnenmyType::Footstep);
}

// Stops the agent without touching its destination or the `speed` field, from which GetUp restores
// the pace.
void BaseEnemy::LoseBlance() {
    if (engine::NavMeshAgent* agent = enemyAgent.get())
        agent->speed = 0;
    engine::Debug::Log("LoseBlance");
}

void BaseEnemy::GetUp() {
    if (engine::NavMeshAgent* agent = enemyAgent.get())
        agent->speed = speed;
    engine::Debug::Log("GetUp");
}
