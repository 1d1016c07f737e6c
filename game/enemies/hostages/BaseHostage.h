#pragma once

#include "engine/content/FieldsFwd.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/AssetRef.h"
#include "engine/content/EnumTable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/monsters/EnemyEnums.h"

enum class HostageState : int32_t { Welcome = 0, Idle = 1, Hide = 2, Die = 3, Boom = 4, OnBuilding = 5 };
enum class EmojiType : int32_t { Happy = 0, Sad = 1 };

template <> struct engine::EnumNames<HostageState> {
    static constexpr engine::EnumName<HostageState> entries[] = {
        {"Welcome", HostageState::Welcome}, {"Idle", HostageState::Idle},
        {"Hide", HostageState::Hide},       {"Die", HostageState::Die},
        {"Boom", HostageState::Boom},       {"OnBuilding", HostageState::OnBuilding}};
};
template <> struct engine::EnumNames<EmojiType> {
    static constexpr engine::EnumName<EmojiType> entries[] = {{"Happy", EmojiType::Happy},
                                                              {"Sad", EmojiType::Sad}};
};

// A hostage the player must protect. The level manager creates it, picks whether it hides or
// idles and gives it a hiding place; from the start of play it runs there or idles, dies when a
// living monster, a thrown toy, the player's shot or a fall from its roof gets it, and reports
// each death to the level once.
class BaseHostage : public engine::Behaviour {
public:
    static void Describe(engine::Fields<BaseHostage>& f);

    engine::Ref<engine::Transform> hideout;
    engine::Ref<engine::NavMeshAgent> hostageAgent;
    // Triggers "Idle" and "Hide", integer "idleIndex".
    engine::Ref<engine::Animator> hostageAnimator;
    // The hostage's own trigger volume; off while it lies as a ragdoll.
    engine::Ref<engine::Collider> hostageCol;
    // Its first material is kept for a revive and swapped for deathMaterial on death.
    engine::Ref<engine::MeshRenderer> hostageRenderer;
    engine::AssetRef<engine::MaterialAsset> deathMaterial;
    // The emoji bubble; its renderer's material shows the face.
    engine::Ref<engine::ParticleSystem> emojiFx;
    bool isIdleState = false;
    bool isHideState = false;
    bool isOnBuildingState = false;
    // Run-time state from here on: none of it is part of the template.
    bool IsBoom = false;
    bool _isWelcomeState = false;
    bool m_isDieState = false;
    engine::RaycastHit hit;
    std::vector<engine::Ref<engine::Rigidbody>> bodies;
    bool isSadEmoji = false;
    std::shared_ptr<engine::Material> cacheMaterial;
    engine::Ref<engine::Camera> cameraMain;

    // How near a monster ragdoll must lie for the bubble to turn sad.
    static constexpr float kSadRadius = 26.0f;
    // How far above its feet the hostage's ground test starts.
    static constexpr float kGroundTestLift = 0.3f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void SelectState(HostageStateSelection state) {
        if (state == HostageStateSelection::HIDE)
            isHideState = true;
        else
            isIdleState = true;
    }
    void SetUpDestination(engine::Transform* destinationSet) { hideout = destinationSet; }
    // Brings a dead hostage back where it fell, at ground height.
    void Revive();
    void ChangeHostageState(HostageState state);
    void ChangeEmoji(EmojiType type);
    // false lets the body fall as a ragdoll; true hands it back to the animator.
    void ToggleRagdoll(bool isAnimationing);

private:
    void Die();
    void GroundTest();
    engine::Routine DisplayIcon();

    engine::RoutineHandle emojiRoutine_;
};
