/*
 * Generates the animation files, writes them to a temp folder and loads them back through the
 * asset database, then plays the controllers on a rig built from the soft-toy bone list. The
 * fixture gathers content faults and log messages, so a test can also require that nothing was
 * reported. The first two tests inspect the loaded clips and controllers; the last two set
 * animator parameters, tick the engine and look at the resulting states and events. Frame counts
 * matter there, since fades and clips need time to finish.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimRegistration.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEventTarget.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSubsystem.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemyRegistration.h"
#include "tests/support/TempDir.h"
#include "tools/content_gen/AnimationSet.h"
#include "tools/content_gen/SoftToyRig.h"

namespace {

using namespace engine;

// The size check comes first because the subtraction would wrap around for a string shorter than
// the ending.
bool EndsWith(const std::string& s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Counts the monster's animation events by name.
class MonsterEvents : public Behaviour, public AnimationEventTarget {
public:
    // Kept in order of arrival, repeats included, over the whole test; Count() therefore gives a
    // running total, not the events since the last check.
    std::vector<std::string> calls;
    bool OnAnimationEvent(std::string_view name, const AnimationEventArgs&) override {
        calls.emplace_back(name);
        return true;
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& c : calls)
            n += c == name ? 1 : 0;
        return n;
    }
};

// The animation files written into a temp content folder and read back through the database.
class AnimationContentTest : public ::testing::Test {
protected:
    // The database is built on `dir` and `registry`, so both must stay declared before it.
    AnimationContentTest() : db(dir.path(), registry) {
        AnimationSet::Write(files);
        for (const auto& f : files) {
            const auto path = dir.path() / f.path;
            // Generated paths may contain folders, and opening a file for writing does not create
            // them.
            std::filesystem::create_directories(path.parent_path());
            // Binary mode keeps the bytes as generated, and the temporary stream closes at the end
            // of the statement, so the file is complete before anything loads it.
            std::ofstream(path, std::ios::binary) << f.bytes;
        }
        RegisterAnimComponents(registry);
        // The enemy state behaviours are passed along for the controllers that name them, and the
        // kinds must be registered before a test loads its first asset.
        RegisterAnimAssetKinds(db, &EnemyStateBehaviours());
        db.SetFaultSink([this](const ContentFault& f) { faults.push_back(f.ToString()); });
        // Every level other than error lands in `warnings`.
        Debug::SetSink([this](int level, std::string_view message) {
            (level == Debug::LevelError ? errors : warnings).emplace_back(message);
        });
    }
    // The sink captures this fixture, so it is cleared before the vectors it writes to are
    // destroyed.
    ~AnimationContentTest() override { Debug::SetSink(nullptr); }

    // A rig with every soft-toy bone, built by walking the parent-first list.
    GameObject* BuildRig() {
        GameObject* root = GameObject::Create("Monster");
        for (std::string_view bone : SoftToyRig::kBones) {
            // The text before the last slash is the parent's path and the rest the new object's
            // name: a/b/c looks up a/b and creates c. A bone without a slash hangs on the root.
            // The lookup works only because parents precede their children in the list.
            const auto slash = bone.rfind('/');
            Transform* parent = &root->transform();
            if (slash != std::string_view::npos)
                parent = root->transform().Find(std::string(bone.substr(0, slash)));
            EXPECT_NE(parent, nullptr) << bone;
            GameObject::Create(std::string(slash == std::string_view::npos ? bone : bone.substr(slash + 1)),
                               parent);
        }
        return root;
    }
    // Each frame advances a fixed step, so results do not depend on the machine's speed. At the 60
    // frames a second the tests count with, 30 frames are half a second.
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.Tick(Engine::kHeadlessDelta);
    }

    std::vector<GeneratedFile> files;
    std::vector<std::string> faults, errors, warnings;
    TempDir dir;
    ComponentRegistry registry;
    AssetDatabase db;
    Engine engine;
    // Declared after `engine`, which it is built on, so that it is also destroyed first.
    AnimatorSubsystem animation{engine};
};

TEST_F(AnimationContentTest, EveryClipAndControllerLoadsWithoutFaults) {
    int clips = 0, controllers = 0;
    for (const auto& f : files) {
        std::string error;
        // The database takes ids without the suffix, so the suffix is cut from the path before
        // loading.
        if (EndsWith(f.path, AnimationClip::kSuffix)) {
            const std::string id =
                f.path.substr(0, f.path.size() - std::string_view(AnimationClip::kSuffix).size());
            const AnimationClip* clip = db.Load<AnimationClip>(id, &error);
            ASSERT_NE(clip, nullptr) << f.path << ": " << error;
            EXPECT_TRUE(clip->Validate(&error)) << f.path << ": " << error;
            // Every curve poses a bone of the shared rig.
            for (const BoneCurve& c : clip->curves) {
                // The whole path has to match, not just the last name, because a curve finds its
                // bone by path.
                bool known = false;
                for (std::string_view bone : SoftToyRig::kBones)
                    known = known || c.path == bone;
                EXPECT_TRUE(known) << f.path << ": no rig bone " << c.path;
            }
            ++clips;
        } else if (EndsWith(f.path, AnimatorController::kSuffix)) {
            const std::string id =
                f.path.substr(0, f.path.size() - std::string_view(AnimatorController::kSuffix).size());
            EXPECT_NE(db.Load<AnimatorController>(id, &error), nullptr) << f.path << ": " << error;
            ++controllers;
        } else {
            // A new kind of file in the generated set fails here until it gets a branch of its
            // own.
            ADD_FAILURE() << f.path << " is neither a clip nor a controller";
        }
    }
    EXPECT_EQ(controllers, 4); // monsters, hostages, hostages on roofs, pets
    // A lower bound, unlike the exact controller count: clips may be added freely, but falling
    // below 81 fails.
    EXPECT_GE(clips, 81);
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(faults.empty()) << faults.front();

    // The broken-limb slots of every clip set, at the ids the clip-set assets name.
    for (const char* set : AnimationSet::kClipSets)
        for (const char* slot : AnimationSet::kClipSlots) {
            const AnimationClip* clip = db.Load<AnimationClip>(AnimationSet::BrokenClipId(set, slot));
            ASSERT_NE(clip, nullptr) << set << "/" << slot;
            // The clip's name is the slot alone, so the same slot in two sets has the same name
            // and only the id tells them apart.
            EXPECT_EQ(clip->name, slot);
        }
}

TEST_F(AnimationContentTest, ControllersDeclareTheParametersTheGameGives) {
    struct Case {
        const char* controller;
        std::vector<std::pair<const char*, AnimatorControllerParameterType>> params;
        std::vector<const char*> states;
    };
    using T = AnimatorControllerParameterType;
    // These are minimum lists: extra parameters and states pass. The hostage controller's "Cower"
    // state, for one, is not listed here but is used by the last test.
    const std::vector<Case> cases = {
        {AnimationSet::kMonsterController,
         {{"Throw", T::Trigger}, {"Patrol", T::Trigger}, {"Attack", T::Trigger}, {"isMove", T::Bool}},
         {"Idle", "Run", "Attack", "Standup", "Throw"}},
        {AnimationSet::kHostageController,
         {{"Idle", T::Trigger}, {"Hide", T::Trigger}, {"idleIndex", T::Int}},
         {"Walk", "Idle0", "Idle1", "Run"}},
        {AnimationSet::kRoofHostageController,
         {{"Idle", T::Trigger}, {"Hide", T::Trigger}, {"idleIndex", T::Int}},
         {"Walk", "Idle0", "Idle1", "Run"}},
        {AnimationSet::kPetController, {{"Run", T::Bool}, {"Action", T::Trigger}}, {"Idle", "Run"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        const AnimatorController* ctrl = db.Load<AnimatorController>(c.controller);
        ASSERT_NE(ctrl, nullptr);
        for (const auto& [name, type] : c.params) {
            const int i = ctrl->FindParameter(Animator::StringToHash(name));
            // Stops the test when the parameter is not found, because the index is used on the
            // next line.
            ASSERT_GE(i, 0) << name;
            EXPECT_EQ(ctrl->parameters[static_cast<std::size_t>(i)].type, type) << name;
        }
        for (const char* state : c.states)
            EXPECT_GE(ctrl->layers[0].FindState(state), 0) << state;
    }
}

TEST_F(AnimationContentTest, MonsterIdlesRunsOnIsMoveStepsAndAttacks) {
    GameObject* monster = BuildRig();
    // The event counter sits on the same object as the animator.
    auto* events = monster->AddComponent<MonsterEvents>();
    Animator* animator = monster->AddComponent<Animator>();
    const AnimatorController* ctrl = db.Load<AnimatorController>(AnimationSet::kMonsterController);
    ASSERT_NE(ctrl, nullptr);
    animator->SetRuntimeAnimatorController(ctrl);
    Transform* leftUpLeg = monster->transform().Find(std::string(SoftToyRig::kLeftUpLeg));
    ASSERT_NE(leftUpLeg, nullptr);

    // Half a second of standing must bring no footstep.
    Tick(30);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(events->Count("CheckToPlayFootStepSound"), 0);

    animator->SetBool("isMove", true);
    Tick(30); // the fade is over
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    Tick(36); // 0.6 s more: at least one whole stride
    EXPECT_GE(events->Count("CheckToPlayFootStepSound"), 2);
    // The built rig is given no rotations, so a turn of more than one degree has to come from the
    // clip.
    EXPECT_GT(Quaternion::Angle(leftUpLeg->localRotation(), Quaternion::identity()), 1.0f)
        << "the legs swing";

    animator->SetTrigger("Attack");
    Tick(2);
    // Two frames after the trigger the fade may still be running, with "Attack" as the next state
    // and not yet the current one, so either counts.
    const bool attacking = animator->GetCurrentAnimatorStateInfo(0).IsName("Attack") ||
                           animator->GetNextAnimatorStateInfo(0).IsName("Attack");
    EXPECT_TRUE(attacking);
    // 120 frames are two seconds. `isMove` is still true, so both standing and running are
    // accepted afterwards.
    Tick(120); // the swipe ends; a patroller waits for "Patrol", standing
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle") ||
                animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));

    // A thrower's loop: release, then the request for the next throw at the end of the clip.
    animator->SetBool("isMove", false);
    // Forces a known starting state, since the check above allows two.
    animator->Play("Idle");
    Tick(2);
    animator->SetTrigger("Throw");
    Tick(90);
    // One trigger must give exactly one release and one request within these 90 frames; a clip
    // that looped or restarted by itself would count more.
    EXPECT_EQ(events->Count("AttackToThrowing"), 1);
    EXPECT_EQ(events->Count("IdleToAttak"), 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The game gives "Idle" on every frame the hostage stands at its spot: none of those left over
// may end the run to the hiding place early.
TEST_F(AnimationContentTest, HostageIdlesHidesAndCowersOnlyOnceThere) {
    GameObject* hostage = BuildRig();
    Animator* animator = hostage->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(db.Load<AnimatorController>(AnimationSet::kHostageController));
    // Looks at the current state only, not at the target of a fade, so the waits before each check
    // have to outlast the fade.
    auto state = [&](const char* name) { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); };
    Tick(10);
    EXPECT_TRUE(state("Walk"));

    for (int frame = 0; frame < 200; ++frame) { // arrived: a trigger and a fresh index each frame
        animator->SetTrigger("Idle");
        // The index is 0 for frames 0 to 69, 1 for 70 to 139 and 0 again up to 199, so it changes
        // while the trigger keeps coming.
        animator->SetInteger("idleIndex", (frame / 70) % 2);
        Tick(1);
    }
    EXPECT_TRUE(state("Idle0") || state("Idle1"));

    // Set just before "Hide" and without a tick between them, this plays the trigger left over
    // from standing.
    animator->SetTrigger("Idle");
    animator->SetTrigger("Hide");
    Tick(60);
    EXPECT_TRUE(state("Run")) << "a left-over Idle must not end the run";
    // This one is given while the run is already the current state, so it must be the one that
    // ends it.
    animator->SetTrigger("Idle"); // at the hiding place
    Tick(30);
    EXPECT_TRUE(state("Cower"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
