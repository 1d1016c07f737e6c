#pragma once

#include "engine/content/FieldsFwd.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/data/DataBrokenAnim.h"
#include "game/enemies/monsters/EnemyEnums.h"

// A monster: an animated soft-toy model, a navigation agent, a ragdoll puppet and a health bar.
// Its behaviour joins with the enemies; for now it carries its template's values and what the
// level manager gives it when it creates the monster: the start behaviour, how it breaks apart,
// its walk targets and, for throwers, what it throws at.
class BaseEnemy : public engine::Behaviour {
public:
    // Shared by every monster class, so each variant lists the same fields. Fields the monster
    // takes for itself when the scene starts are left out.
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        f.Field("enemyAnimator", &BaseEnemy::enemyAnimator);
        f.Field("enemyAgent", &BaseEnemy::enemyAgent);
        f.Field("hpImg", &BaseEnemy::hpImg);
        f.Field("hpBar", &BaseEnemy::hpBar);
        f.Field("puppetObj", &BaseEnemy::puppetObj);
        f.Field("centerExplosion", &BaseEnemy::centerExplosion);
        f.Field("throwndObjectTemplate", &BaseEnemy::throwndObjectTemplate);
        f.Field("modelEnemy", &BaseEnemy::modelEnemy);
        f.Field("deathMaterial", &BaseEnemy::deathMaterial);
        f.Field("attackType", &BaseEnemy::attackType);
        f.Field("targetList", &BaseEnemy::targetList);
        f.Field("throwTargetList", &BaseEnemy::throwTargetList);
        f.Field("rootPartList", &BaseEnemy::rootPartList);
        f.Field("leftArmPartList", &BaseEnemy::leftArmPartList);
        f.Field("rightArmPartList", &BaseEnemy::rightArmPartList);
        f.Field("leftLegPartList", &BaseEnemy::leftLegPartList);
        f.Field("rightLegPartList", &BaseEnemy::rightLegPartList);
        f.Field("headPart", &BaseEnemy::headPart);
        f.Field("hipPart", &BaseEnemy::hipPart);
        f.Field("isIdleState", &BaseEnemy::isIdleState);
        f.Field("isNoAttack", &BaseEnemy::isNoAttack);
        f.Field("isPatrolState", &BaseEnemy::isPatrolState);
        f.Field("isDestroyBody", &BaseEnemy::isDestroyBody);
        f.Field("isDetroyPart", &BaseEnemy::isDetroyPart);
        f.Field("speed", &BaseEnemy::speed);
        f.Field("headShotDamageRatio", &BaseEnemy::headShotDamageRatio);
        f.Field("puppet", &BaseEnemy::puppet);
        f.Field("IsTakeEffectBullet", &BaseEnemy::IsTakeEffectBullet);
        f.Field("dataBrokenAnim", &BaseEnemy::dataBrokenAnim);
        f.Field("neverThrows", &BaseEnemy::neverThrows);
        f.Field("breaksOnlyWhole", &BaseEnemy::breaksOnlyWhole);
    }

    using PieceList = std::vector<engine::Ref<engine::GameObject>>;

    engine::Ref<engine::Animator> enemyAnimator;
    engine::Ref<engine::NavMeshAgent> enemyAgent; // may be absent
    engine::Ref<engine::Image> hpImg;             // filled horizontally with the health left
    engine::Ref<engine::GameObject> hpBar;
    engine::Ref<engine::GameObject> puppetObj; // root of the ragdoll bodies
    engine::Ref<engine::GameObject> centerExplosion;
    engine::AssetRef<engine::Prefab> throwndObjectTemplate;
    engine::Ref<engine::GameObject> modelEnemy;
    engine::AssetRef<engine::MaterialAsset> deathMaterial;
    AttackAnimType attackType = AttackAnimType::KillAttack;
    // Walk targets; placed monsters may carry authored ones before any set-up adds more.
    std::vector<engine::Ref<engine::Transform>> targetList;
    std::vector<engine::Ref<engine::GameObject>> throwTargetList;
    engine::Ref<engine::Collider> checkDieCollider;
    // The intact pieces; each breakable piece below names the ragdoll volume it belongs to, and
    // its intact twin in rootPartList carries the same name.
    PieceList rootPartList;
    PieceList leftArmPartList;
    PieceList rightArmPartList;
    PieceList leftLegPartList;
    PieceList rightLegPartList;
    PieceList headPart;
    PieceList hipPart;
    bool isIdleState = false;
    bool isNoAttack = false;
    bool isPatrolState = false;
    bool isDestroyBody = false;
    bool isDetroyPart = false;
    float timeRecuperation = 4;
    float throwUpValue = 30;
    float speed = 0;
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    int headShotDamageRatio = 0;
    engine::Ref<engine::PuppetMaster> puppet;
    float HeathPoint = 100;
    bool IsDieState = false;
    bool IsTakeEffectBullet = true;
    std::vector<engine::Ref<engine::Rigidbody>> EnemyBodies;
    std::shared_ptr<engine::AnimatorOverrideController> animOverrideController;
    bool m_isAttackState = true;
    bool m_isThrowState = false;
    bool m_isBrokenRightArm = false;
    bool m_isBrokenLeftLeg = false;
    bool m_isBothLegsBroken = false;
    bool m_isSelectIdleState = false;
    bool m_isLockSetAnim = false;
    int m_targetIndex = -1;
    int m_brokenLegAmount = 0;
    int m_timeOffRb = 5;
    engine::AssetRef<DataBrokenAnim> dataBrokenAnim;
    // What the kind allows on generated levels, set by its template.
    bool neverThrows = false;     // never starts as a thrower
    bool breaksOnlyWhole = false; // breaks apart as a whole body, never limb by limb
    bool isThrowFirstTime = true;
    engine::RoutineHandle _getUpRoutine;

    // Overridable operations, in slot order.
    // On creation, before any set-up call; the first advance of the walk target lands on 0. Kinds
    // whose pose ignores normal bullets clear IsTakeEffectBullet after this.
    void Awake() override;
    void Start() override;
    void Update() override;
    virtual void ThrowingObject();
    virtual void Die();
    virtual void SetVisiable();

    // Damage operations, called by guns, bullets and the camera.
    void TakeDamage(float damage, const std::string& nameHip);
    void SetDestroyBody();
    void CheckToTorque(const std::string& nameHip);
    void CheckToDie();
    void TurnOnRigid();

    // Set-up, called by the level manager right after it creates the monster. SelectState only
    // sets flags; the behaviour reads them once play starts.
    void SelectState(StateSelection state);
    void SelectDestroy(DestroySelection destroySelection);
    // The node's children, in order, become further walk targets.
    void SetUpDestination(engine::Transform* destinationSet);
    void SetUpThrowTarget(engine::Transform* destinationSet);

    void ChangeEnemyState(EnemyState state);
    void CheckAttackType();
    void SetAnimtation(StateAnim stateAnim, AnimOverrideName name);
    void CheckToDestroyBodyPart(PieceList& list, const std::string& nameHip, PartListName part);
    void SwitchBrokenAnim(PartListName part);
    void DestroyBodyPart(PieceList& list);
    void SetUpPartToDestroy(engine::GameObject& part);
    void Injured();
    void SlowLastShot();

    // Bound to the clips' animation events (through MonsterAnimationEvents on the model).
    void AttackToThrowing();
    void IdleToAttak();
    void CheckToPlayFootStepSound();
    void LoseBlance();
    void GetUp();

protected:
    // The shared start-up steps after the clip set is chosen: the override set, the renderers,
    // the own volume and the ragdoll bodies.
    void InstallOverrideController();
    void UseSharedClipSet(); // the player data's set, when there is a game
    void CollectBodies();
    static void ApplyXRay(engine::Material* material);
    // Baby and FlyBaby: the clip set (their own, or the shared one when null), the override set,
    // the model's renderers plus the horn's, the own volume and the bodies, then the x-ray look.
    void StartWithHorn(const engine::AssetRef<DataBrokenAnim>* ownSet, engine::GameObject* horn,
                       std::vector<engine::Ref<engine::MeshRenderer>>& newRenderers);
    // The death steps; kinds that keep their burst centre leave out its switch-off.
    void DieSteps(bool switchOffCenter);
    // Baby and FlyBaby keep isDestroyBody cleared whatever the destroying weapon asks.
    bool ignoresDestroyBody_ = false;

private:
    void Patroling();
    void Attacking();
    void FaceTarget();
    engine::Routine GetUpRoutine();
    engine::Transform* CurrentTarget() const;
};
