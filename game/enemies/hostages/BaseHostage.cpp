#include "game/enemies/hostages/BaseHostage.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/TextureAsset.h"
#include "game/audio/SoundManager.h"
#include "game/data/DataEmojiType.h"
#include "game/data/PlayerDataManager.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/world/GameWorld.h"

namespace {

constexpr int kGroundLayer = 8;
constexpr int kMonsterLayer = 14;
constexpr int kHostageKillerLayer = 18;

void PlayHostageSound(SoundHostageType type) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayHostageCollsionSound(type);
}

// The texture a face sprite shows, loaded through the database the sprite came from.
std::shared_ptr<engine::Texture> TextureOf(const engine::AssetRef<engine::Sprite>& ref) {
    const engine::Sprite* sprite = ref.get();
    if (!sprite || !ref.database())
        return nullptr;
    const auto* asset = ref.database()->Load<engine::TextureAsset>(sprite->texture);
    return asset ? asset->texture : nullptr;
}

} // namespace

void BaseHostage::Describe(engine::Fields<BaseHostage>& f) {
    f.Field("hideout", &BaseHostage::hideout);
    f.Field("hostageAgent", &BaseHostage::hostageAgent);
    f.Field("hostageAnimator", &BaseHostage::hostageAnimator);
    f.Field("hostageCol", &BaseHostage::hostageCol);
    f.Field("hostageRenderer", &BaseHostage::hostageRenderer);
    f.Field("deathMaterial", &BaseHostage::deathMaterial);
    f.Field("emojiFx", &BaseHostage::emojiFx);
    f.Field("isIdleState", &BaseHostage::isIdleState);
    f.Field("isHideState", &BaseHostage::isHideState);
    f.Field("isOnBuildingState", &BaseHostage::isOnBuildingState);
}

void BaseHostage::Awake() {
    if (GameWorld* world = GameWorld::Current())
        cameraMain = world->MainCamera();
}

void BaseHostage::Start() {
    bodies.clear();
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>())
        bodies.emplace_back(body);
    if (hostageRenderer && !hostageRenderer->sharedMaterials().empty())
        cacheMaterial = hostageRenderer->sharedMaterials().front();
    emojiRoutine_ = StartRoutine(DisplayIcon());
}

void BaseHostage::Update() {
    if (emojiFx && cameraMain)
        emojiFx->transform().SetRotation(
            engine::Quaternion::LookRotation(-cameraMain->transform().forward()));
    const int ragdolls = engine::LayerMask::GetMask({"Radgoll"});
    isSadEmoji = ragdolls != 0 &&
                 !engine::Physics::OverlapSphere(transform().position(), kSadRadius, ragdolls).empty();

    GameWorld* world = GameWorld::Current();
    if (world && world->IsStartGame())
        ChangeHostageState(HostageState::Welcome);
    if (!_isWelcomeState)
        return;
    if (isHideState)
        ChangeHostageState(HostageState::Hide);

    if (IsBoom) {
        ChangeHostageState(HostageState::Boom);
    } else if (isOnBuildingState) {
        ChangeHostageState(HostageState::OnBuilding);
    } else {
        engine::NavMeshAgent* agent = hostageAgent.get();
        const bool arrived =
            agent && !agent->pathPending() && agent->remainingDistance() < agent->stoppingDistance;
        // Fires on every frame the agent counts as arrived, not only the first.
        if ((isIdleState || arrived) && !m_isDieState) {
            if (agent)
                agent->SetIsStopped(true);
            ChangeHostageState(HostageState::Idle);
        }
    }
}

void BaseHostage::ChangeHostageState(HostageState state) {
    switch (state) {
    case HostageState::Welcome:
        _isWelcomeState = true;
        break;
    case HostageState::Idle:
        if (hostageAnimator) {
            hostageAnimator->SetTrigger("Idle");
            hostageAnimator->SetInteger("idleIndex", engine::Random::Range(0, 2));
        }
        isIdleState = false;
        break;
    case HostageState::Hide:
        isHideState = false;
        if (hostageAnimator)
            hostageAnimator->SetTrigger("Hide");
        if (hostageAgent && hideout)
            hostageAgent->SetDestination(hideout->position());
        break;
    case HostageState::Die:
    case HostageState::Boom:
        Die();
        break;
    case HostageState::OnBuilding:
        GroundTest();
        break;
    }
}

// A roof hostage lives while the ray down finds its building; once the building is gone the
// ray reaches the ground and the fall kills it. The ray starts a little above the feet: one
// starting on the roof's top face would miss the roof and find the ground below at once.
void BaseHostage::GroundTest() {
    const int mask = ~engine::LayerMask::GetMask({"Core"});
    const engine::Vector3 from = transform().position() + engine::Vector3(0, kGroundTestLift, 0);
    if (!engine::Physics::Raycast(from, engine::Vector3::down(), hit, engine::Physics::kInfinity, mask))
        return;
    if (hit.collider && hit.collider->gameObject().layer() == kGroundLayer && !m_isDieState) {
        PlayHostageSound(SoundHostageType::GroundCollision);
        Die();
    }
}

void BaseHostage::Die() {
    if (m_isDieState)
        return;
    m_isDieState = true;
    ToggleRagdoll(false);
    StopRoutine(emojiRoutine_);
    emojiRoutine_ = {};
    if (emojiFx)
        emojiFx->gameObject().SetActive(false);
    if (const engine::MaterialAsset* death = deathMaterial.get(); death && hostageRenderer)
        hostageRenderer->SetSharedMaterial(death->material);
    if (hostageAgent)
        hostageAgent->speed = 0;

    GameWorld* world = GameWorld::Current();
    if (!world || !world->HasLevel())
        return;
    world->SetHostageAmount(world->HostageAmount() - 1);
    world->UpdateInfoUI(InfoType::CASUALTY);
    const int left = world->HostageAmount();
    if (left == 0 || left == world->HostageDeathLimit())
        world->EndGame(LevelResult::Lose);
}

void BaseHostage::ToggleRagdoll(bool isAnimationing) {
    if (hostageCol)
        hostageCol->SetEnabled(isAnimationing);
    for (const auto& ref : bodies) {
        engine::Rigidbody* body = ref.get();
        if (!body)
            continue;
        body->SetIsKinematic(isAnimationing);
        // A burst throws the body by its first bone only; the joints drag the rest along.
        if (IsBoom) {
            IsBoom = false;
            body->AddExplosionForce(3, transform().position(), 1, 0.5f, engine::ForceMode::VelocityChange);
        }
    }
    if (hostageAnimator)
        hostageAnimator->SetEnabled(isAnimationing);
}

void BaseHostage::OnTriggerEnter(engine::Collider& other) {
    if (m_isDieState)
        return;
    const int layer = other.gameObject().layer();
    const BaseEnemy* enemy = other.transform().root().gameObject().GetComponentInChildren<BaseEnemy>();
    // Only a monster of the hostage's own level counts: while one level gives way to the next,
    // the monsters of one can stand where the hostages of the other wait.
    const bool ownMonster = enemy && !enemy->IsDieState && other.gameObject().scene() == gameObject().scene();
    if ((layer == kMonsterLayer && ownMonster) || layer == kHostageKillerLayer) {
        ChangeHostageState(HostageState::Die);
        PlayHostageSound(SoundHostageType::EnemyCollsion);
    }
}

void BaseHostage::ChangeEmoji(EmojiType type) {
    GameWorld* world = GameWorld::Current();
    PlayerDataManager* data = world ? world->PlayerData() : nullptr;
    const DataEmojiType* faces = data ? data->DataEmojiType.get() : nullptr;
    if (!faces || !emojiFx)
        return;
    const auto& icons = type == EmojiType::Sad ? faces->SadEmojiIcon : faces->HappyEmojiIcon;
    if (icons.empty())
        return;
    // The sad draw leaves out the last icon (with two or more), as the range's top is exclusive.
    const int index =
        type == EmojiType::Sad ? engine::Random::Range(0, static_cast<int>(icons.size()) - 1) : 0;
    auto* renderer = emojiFx->GetComponent<engine::ParticleSystemRenderer>();
    if (!renderer || index < 0 || index >= static_cast<int>(icons.size()))
        return;
    if (auto texture = TextureOf(icons[static_cast<std::size_t>(index)]))
        renderer->material().SetTexture("_MainTex", std::move(texture));
}

engine::Routine BaseHostage::DisplayIcon() {
    const float period = engine::Random::Range(2.0f, 3.0f);
    while (!m_isDieState) {
        co_await engine::Seconds{period};
        if (emojiFx)
            emojiFx->Stop();
        co_await engine::Seconds{period};
        ChangeEmoji(isSadEmoji ? EmojiType::Sad : EmojiType::Happy);
        if (emojiFx)
            emojiFx->Play();
    }
}

void BaseHostage::Revive() {
    if (!m_isDieState)
        return;
    m_isDieState = false;
    const engine::Vector3 at = transform().position();
    transform().SetPosition({at.x, 0, at.z});
    ToggleRagdoll(true);
    if (emojiFx)
        emojiFx->gameObject().SetActive(true);
    emojiRoutine_ = StartRoutine(DisplayIcon());
    if (hostageRenderer && cacheMaterial)
        hostageRenderer->SetSharedMaterial(cacheMaterial);
    if (hostageAgent)
        hostageAgent->speed = 1;
    if (isOnBuildingState) {
        ChangeHostageState(HostageState::Idle);
        // Brought back on the ground, it is no longer on a roof: its fall test would find the
        // ground at once and kill it again, costing the level a casualty the revive just undid.
        isOnBuildingState = false;
    }
}
