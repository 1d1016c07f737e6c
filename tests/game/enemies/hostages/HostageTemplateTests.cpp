/*
 * Places the shipped hostage and pet templates in a headless engine and checks that the parts the
 * game code relies on are there and behave. Tests take a template through Place, let frames pass
 * with Step, then read components, animator states, ray hits or body positions. Most loop over
 * kHostages and destroy their copy before the next case, because the cases share one scene and
 * often the same spot. Warnings and errors logged on the way gather in the fixture's problems
 * list, which several tests require to be empty at the end. The last test needs no engine and
 * covers the cache of animator name hashes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimRegistration.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSubsystem.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavRegistration.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/particles/ParticleRegistration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderRegistration.h"
#include "game/enemies/EnemyRegistration.h"
#include "game/enemies/hostages/BaseHostage.h"
#include "game/enemies/hostages/Emoji.h"
#include "game/enemies/pets/CharacterAnimatorHashedKey.h"
#include "game/enemies/pets/PetController.h"
#include "tests/game/enemies/hostages/HostageWorld.h"
#include "tests/support/ShippedContent.h"

namespace fs = std::filesystem;

namespace {

// A template id with the value its isOnBuildingState must have. The flag also decides which
// animator state is expected before play.
struct HostageCase {
    const char* id;
    bool onBuilding;
};
const HostageCase kHostages[] = {{"prefabs/hostages/HostageBoy", false},
                                 {"prefabs/hostages/HostageGirl", false},
                                 {"prefabs/hostages/HostageOnBuilding", true}};

using HostageTemplate = TemplateWorld;

// Compares the references stored in the template with the components really on the object, so a
// reference that resolves to nothing or to the wrong object fails here and not in the middle of a
// level.
TEST_F(HostageTemplate, EveryPartTheHostageCodeUsesResolvesOnTheHostageLayer) {
    for (const HostageCase& c : kHostages) {
        SCOPED_TRACE(c.id);
        double micros = 0;
        engine::GameObject* go = Place(c.id, {0, 0, 0}, &micros);
        ASSERT_NE(go, nullptr);
        std::printf("[ figure ] %s: %zu objects, instantiated in %.0f us\n", c.id,
                    go->GetComponentsInChildren<engine::Transform>(true).size(), micros);
        BaseHostage* h = go->GetComponent<BaseHostage>();
        ASSERT_NE(h, nullptr) << "the level manager looks on the root";
        EXPECT_EQ(h->isOnBuildingState, c.onBuilding);

        // Comparing with the root's own agent shows more than a null check would: the reference
        // must lead to this copy's agent.
        EXPECT_EQ(h->hostageAgent.get(), go->GetComponent<engine::NavMeshAgent>());
        EXPECT_GT(h->hostageAgent->speed, 0);
        ASSERT_NE(h->hostageAnimator.get(), nullptr);
        EXPECT_NE(h->hostageAnimator->runtimeAnimatorController(), nullptr);
        ASSERT_NE(h->hostageCol.get(), nullptr);
        EXPECT_TRUE(h->hostageCol->isTrigger());
        EXPECT_EQ(h->hostageCol->gameObject().layer(), 9);
        EXPECT_EQ(h->hostageCol->attachedRigidbody(), nullptr) << "a body there would drop the whole hostage";
        ASSERT_NE(h->hostageRenderer.get(), nullptr);
        EXPECT_NE(h->hostageRenderer->sharedMaterial(), nullptr);
        ASSERT_FALSE(h->deathMaterial.empty());
        // The field holds only an id, so a filled field does not prove that the material exists;
        // loading it does.
        EXPECT_NE(db.Load<engine::MaterialAsset>(h->deathMaterial.id()), nullptr);
        ASSERT_NE(h->emojiFx.get(), nullptr);
        EXPECT_NE(h->emojiFx->gameObject().GetComponent<Emoji>(), nullptr);
        auto* bubble = h->emojiFx->gameObject().GetComponent<engine::ParticleSystemRenderer>();
        ASSERT_NE(bubble, nullptr);
        ASSERT_NE(bubble->sharedMaterial(), nullptr);
        // The bubble's picture comes from this texture, so a material without one is not enough.
        EXPECT_NE(bubble->sharedMaterial()->GetTexture("_MainTex"), nullptr);
        // Run-time state is not part of the template.
        EXPECT_FALSE(h->IsBoom || h->_isWelcomeState || h->m_isDieState || h->isIdleState || h->isHideState);
        // The list of bodies is empty in a fresh copy, so the ragdoll is looked up from the
        // hierarchy below.
        EXPECT_TRUE(h->bodies.empty());

        // The ragdoll: kinematic bodies for hips, spine, head, upper arms and legs, each but the hips
        // jointed to its parent.
        const auto bodies = go->GetComponentsInChildren<engine::Rigidbody>(true);
        // Hips, spine, head and two upper arms make five, which leaves four for the legs.
        EXPECT_EQ(bodies.size(), 9u);
        for (engine::Rigidbody* body : bodies) {
            SCOPED_TRACE(body->gameObject().name);
            EXPECT_TRUE(body->isKinematic());
            EXPECT_EQ(body->gameObject().layer(), 9);
            EXPECT_NE(body->gameObject().GetComponent<engine::Collider>(), nullptr);
            auto* joint = body->gameObject().GetComponent<engine::CharacterJoint>();
            if (body->gameObject().name == "Hips") {
                // The hips are the root of the ragdoll: the other bodies hang on joints, and the
                // hips have nothing to hang from.
                EXPECT_EQ(joint, nullptr);
            } else {
                ASSERT_NE(joint, nullptr);
                ASSERT_NE(joint->connectedBody.get(), nullptr);
                EXPECT_TRUE(body->transform().IsChildOf(joint->connectedBody->transform()));
            }
        }
        // The next template is placed at the same spot, so this one is destroyed and a frame is
        // run first.
        engine::Object::Destroy(go);
        Step(1);
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// The on-building test casts straight down past "Core": it must meet the roof while the building
// stands and the ground once it is gone, never the hostage itself. A cast that starts exactly on
// the roof's top face does not see the roof, so it starts a little above the feet.
TEST_F(HostageTemplate, TheDownwardGroundTestMeetsTheRoofThenTheGroundNeverTheHostage) {
    // Stands in for a building. Centred at y = 1.5 and 3 high, it reaches from 0 to 3, and the
    // roof hostage is placed with its feet at 3. It spans x from 8.5 to 11.5, clear of the hostage
    // at x = 0 but still over the ground slab, which reaches to x = 20.
    engine::GameObject& block = *engine::GameObject::Create("Block");
    block.SetLayer(23);
    block.transform().SetPosition({10, 1.5f, 0});
    block.AddComponent<engine::BoxCollider>()->SetSize({3, 3, 3});
    // The inverted mask hits every layer but Core.
    const int notCore = ~engine::LayerMask::GetMask({"Core"});
    // Gives the name of the first collider under the hostage, or "nothing" on a miss, so that a
    // failed comparison prints what was hit. The lift raises the start of the ray above the feet.
    auto firstBelow = [&](engine::GameObject& hostage, float lift) {
        engine::RaycastHit hit;
        const engine::Vector3 from = hostage.transform().position() + engine::Vector3(0, lift, 0);
        if (!engine::Physics::Raycast(from, {0, -1, 0}, hit, engine::Physics::kInfinity, notCore))
            return std::string("nothing");
        return hit.collider->gameObject().name;
    };
    for (const HostageCase& c : kHostages) {
        SCOPED_TRACE(c.id);
        engine::GameObject* onGround = Place(c.id, {0, 0, 0});
        engine::GameObject* onRoof = Place(c.id, {10, 3, 0});
        ASSERT_TRUE(onGround && onRoof);
        // The pass before left the block inactive, so it is switched on again before the frames
        // that precede the casts.
        block.SetActive(true);
        Step(3);
        // From the very feet (the ground's top is just below them) nothing of the hostage is hit.
        EXPECT_EQ(firstBelow(*onGround, 0), "Ground");
        EXPECT_EQ(firstBelow(*onGround, 0.3f), "Ground");
        EXPECT_EQ(firstBelow(*onRoof, 0.3f), "Block");
        block.SetActive(false);
        Step(1);
        // Same hostage and same lift as the cast before; only the block has gone, so the change of
        // answer comes from it alone.
        EXPECT_EQ(firstBelow(*onRoof, 0.3f), "Ground");
        engine::Object::Destroy(onGround);
        engine::Object::Destroy(onRoof);
        Step(1);
    }
}

// Drives the controllers with the parameters Hide, Idle and idleIndex, and reads the state by name
// after enough frames for the transition. A renamed state or parameter in a controller file shows
// up here.
TEST_F(HostageTemplate, TheAnimatorTakesHideAndRunsThenCowersOnIdle) {
    for (const HostageCase& c : kHostages) {
        SCOPED_TRACE(c.id);
        engine::GameObject* go = Place(c.id, {0, 0, 0});
        ASSERT_NE(go, nullptr);
        engine::Animator& animator = *go->GetComponent<BaseHostage>()->hostageAnimator;
        Step(2);
        // Before play a roof hostage already waves; the others wait for the level to start.
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName(c.onBuilding ? "Idle1" : "Walk"));
        animator.SetTrigger("Hide");
        Step(12);
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Run"));
        // Both values are set before the next frame, so idleIndex already holds 1 when the Idle
        // trigger is taken and the controller can choose Cower by it.
        animator.SetInteger("idleIndex", 1);
        animator.SetTrigger("Idle");
        Step(20);
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Cower"));
        // The bodies ride the animation and stay kinematic.
        for (engine::Rigidbody* body : go->GetComponentsInChildren<engine::Rigidbody>(true))
            EXPECT_TRUE(body->isKinematic());
        engine::Object::Destroy(go);
        Step(1);
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// A hostage dies in whatever pose it is in: standing, running for cover or cowering there.
TEST_F(HostageTemplate, TheRagdollFallsInOnePieceOntoTheGroundFromEveryPose) {
    enum class Pose { Standing, Running, Cowering };
    for (const HostageCase& c : kHostages)
        for (Pose pose : {Pose::Standing, Pose::Running, Pose::Cowering}) {
            // The pose is printed as its number: 0 standing, 1 running, 2 cowering.
            SCOPED_TRACE(std::string(c.id) + " pose " + std::to_string(static_cast<int>(pose)));
            engine::GameObject* go = Place(c.id, {0, 0, 0});
            ASSERT_NE(go, nullptr);
            BaseHostage& h = *go->GetComponent<BaseHostage>();
            // Long enough for the first pose to settle: a body switched to simulation keeps the
            // speed its animation gave it.
            Step(30);
            // Cowering is reached by way of running, so it passes through both branches: 30 + 30 +
            // 40 = 100 frames before death, against 60 for running and 30 for standing.
            if (pose != Pose::Standing) {
                h.hostageAnimator->SetTrigger("Hide");
                Step(30);
            }
            if (pose == Pose::Cowering) {
                h.hostageAnimator->SetTrigger("Idle");
                Step(40);
            }
            // What the death switch does: volume and animator off, every body simulated, a
            // burst's push on the first body.
            h.hostageCol->SetEnabled(false);
            // An animator left on would go on posing the bones that the physics now has to move.
            h.hostageAnimator->SetEnabled(false);
            auto bodies = go->GetComponentsInChildren<engine::Rigidbody>(true);
            // All the bodies are released before the push, because a kinematic body does not
            // answer to forces.
            for (engine::Rigidbody* body : bodies)
                body->SetIsKinematic(false);
            bodies.front()->AddExplosionForce(3, go->transform().position(), 1, 0.5f,
                                              engine::ForceMode::VelocityChange);
            // Time for the bodies to fall and come to rest before they are measured.
            Step(180);
            engine::Vector3 hips, head;
            for (engine::Rigidbody* body : bodies) {
                const engine::Vector3 p = body->transform().position();
                // A position that is not finite ends the test here, before the distances below are
                // worked out from it.
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
                // The limit lies a little below the ground's top at -0.02, so a body resting
                // slightly into the surface still passes.
                EXPECT_GT(p.y, -0.1f) << body->gameObject().name << " sank through the ground";
                EXPECT_LT(p.y, 0.8f) << body->gameObject().name << " is not lying down";
                EXPECT_LT(engine::Vector3::Distance(p, {0, 0, 0}), 2.5f)
                    << body->gameObject().name << " flew off";
                if (body->gameObject().name == "Hips")
                    hips = p;
                if (body->gameObject().name == "Head")
                    head = p;
            }
            // The limits above look at bodies singly: hips at x = -2 and a head at x = 2 would
            // both be within 2.5 of the origin and yet 4 apart. This check ties the two together.
            EXPECT_LT(engine::Vector3::Distance(hips, head), 0.9f) << "the joints came apart";
            engine::Object::Destroy(go);
            Step(1);
        }
}

// HostageTemplate is an alias of this fixture, so the setup is the same; using the class name
// merely lists the pets under their own suite.
TEST_F(TemplateWorld, PetsCarryTheirPartsAndTrotOnRun) {
    for (const char* id : {"prefabs/pets/Puppy", "prefabs/pets/Kitty"}) {
        SCOPED_TRACE(id);
        double micros = 0;
        engine::GameObject* go = Place(id, {2, 0, 0}, &micros);
        ASSERT_NE(go, nullptr);
        std::printf("[ figure ] %s: %zu objects, instantiated in %.0f us\n", id,
                    go->GetComponentsInChildren<engine::Transform>(true).size(), micros);
        PetController* pet = go->GetComponent<PetController>();
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(pet->navMeshAgent.get(), go->GetComponent<engine::NavMeshAgent>());
        ASSERT_NE(pet->Animator(), nullptr);
        // Placed straight from its template, the pet has been given no owner, so its id is still
        // -1.
        EXPECT_EQ(pet->Id(), -1);
        EXPECT_EQ(pet->Speed(), 8) << "without an owner the pet's own speed";
        Step(2);
        // Run is a Bool for pets, where hostages are set running by the Hide trigger. It keeps its
        // value until it is changed, so the pet stays in the Run state.
        pet->Animator()->SetBool("Run", true);
        Step(12);
        EXPECT_TRUE(pet->Animator()->GetCurrentAnimatorStateInfo(0).IsName("Run"));
        engine::Object::Destroy(go);
        Step(1);
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// The cache outlives a single test, so its size is compared with what it was on entry and not with
// a fixed number. If Run is new, a count of 0 becomes 1; if something in this process has hashed
// it before, the count stays as it was. The upper bound of one more allows both, and the second
// call for Run must add nothing.
TEST(CharacterAnimatorHashedKey, HashesTheActionNameOnceAndKeepsIt) {
    const int before = CharacterAnimatorHashedKey::CachedCount();
    const int first = CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Run);
    const int afterFirst = CharacterAnimatorHashedKey::CachedCount();
    EXPECT_EQ(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Run), first);
    EXPECT_EQ(CharacterAnimatorHashedKey::CachedCount(), afterFirst);
    EXPECT_LE(afterFirst, before + 1);
    EXPECT_EQ(first, engine::Animator::StringToHash("Run"));
    // A second action shows that the hash follows the name of the action asked for and is not just
    // the first one kept.
    EXPECT_EQ(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::IsTauntAfterAttack),
              engine::Animator::StringToHash("IsTauntAfterAttack"));
}

} // namespace
