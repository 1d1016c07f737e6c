// The characters' animation helpers on a real animator: the idle re-roll, the leg layer blend
// and the parameter hash cache.
#include <gtest/gtest.h>

#include <set>

#include "game/enemies/pets/AutoRandomValue.h"
#include "game/enemies/pets/CharacterAnimatorHashedKey.h"
#include "game/enemies/pets/WeightAdjustor.h"
#include "tests/engine/anim/AnimFixture.h"

namespace {

// Both behaviours are registered under the type names that the controller JSON uses, before a test
// body loads a controller that refers to them. The states that play a clip share the one written
// here.
class AnimatorHelpers : public engine::test::AnimTest {
protected:
    AnimatorHelpers() {
        behaviours.Register<AutoRandomValue>("AutoRandomValue");
        behaviours.Register<WeightAdjustor>("WeightAdjustor");
        WriteHoldClip("anim/Hold", "Hold", 0, 1);
    }
};

// Two one-second states taking turns, each re-rolling "Pose" halfway through.
std::string RollingController(int stopValue) {
    // The same text goes into both states, so the re-rolling goes on whichever of them is playing.
    const std::string roll =
        R"({"type": "AutoRandomValue", "valueParameter": "Pose", "minValue": 0, "maxValue": 3,
        "stopValue": )" +
        std::to_string(stopValue) +
        R"(, "percentCompleteBeforeCallTrigger": 0.5, "transitionParameter": "Rolled"})";
    // "Pose" starts at -1, outside the roll's range of 0 to 3, so a test can tell "not rolled yet"
    // from a drawn value. Exit time 1 with duration 0 hands over at the end of each state without
    // a blend.
    return R"({"parameters": [{"name": "Pose", "type": "Int", "default": -1}, {"name": "Rolled", "type": "Trigger"}],
      "layers": [{"name": "Base", "defaultState": "A", "states": [
        {"name": "A", "clip": "anim/Hold", "behaviours": [)" +
           roll + R"(], "transitions": [{"to": "B", "hasExitTime": true, "exitTime": 1, "duration": 0}]},
        {"name": "B", "clip": "anim/Hold", "behaviours": [)" +
           roll +
           R"(], "transitions": [{"to": "A", "hasExitTime": true, "exitTime": 1, "duration": 0}]}]}]})";
}

TEST_F(AnimatorHelpers, TheIdleRollDrawsEveryValueOfItsRangeAndStopsAtTheStopValue) {
    const struct {
        const char* name;
        // A roll of 0 to 3 cannot give 9, so that case keeps rolling; 3 is the top of the range
        // and ends the rolling once drawn.
        int stopValue;
    } cases[] = {{"stop value out of range", 9}, {"stop value in range", 3}};
    for (const auto& c : cases) {
        // The stop value is part of the id, so the second case loads its own controller instead of
        // the first one's.
        const std::string id = std::string("anim/Roll") + std::to_string(c.stopValue);
        Write(id + ".controller.json", RollingController(c.stopValue));
        engine::Animator* animator = MakeAnimator(id);
        std::set<int> seen;
        bool stopped = false;
        // Two minutes at 60 frames a second give about 120 rolls, enough to make missing one of
        // four values practically impossible.
        for (int frame = 0; frame < 120 * 60; ++frame) {
            Tick();
            const int pose = animator->GetInteger("Pose");
            // This is checked before the flag is updated, so it looks at the frames after the one
            // in which the stop value first appeared.
            if (stopped) {
                ASSERT_EQ(pose, c.stopValue) << c.name << ": it moved on from the stop value";
            }
            // Once set, the flag cannot fall back to false unnoticed, since the assertion above
            // ends the test first. Its final value therefore tells whether the rolling stopped.
            stopped = pose == c.stopValue;
            // The default of -1 is left out, so the set holds drawn values.
            if (pose >= 0)
                seen.insert(pose);
        }
        // The expected set contains 3, which shows that maxValue is inclusive.
        if (c.stopValue == 9)
            EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3})) << c.name;
        else
            EXPECT_TRUE(stopped) << c.name << ": a roll of 3 must come up in two minutes";
        EXPECT_TRUE(errors.empty()) << c.name << ": " << (errors.empty() ? "" : errors.front());
        // Without this the first case's animator would still be alive while the second case ticks.
        engine::Object::DestroyImmediate(animator);
    }
}

TEST_F(AnimatorHelpers, TheFirstRollWaitsItsShareOfTheState) {
    Write("anim/Roll.controller.json", RollingController(9));
    engine::Animator* animator = MakeAnimator("anim/Roll");
    // 25 frames are about 0.42 s, short of the roll at 0.5 s; ten more make 35 frames, about 0.58
    // s, and pass it.
    Tick(25);
    EXPECT_EQ(animator->GetInteger("Pose"), -1) << "under half the state's second";
    Tick(10);
    EXPECT_GE(animator->GetInteger("Pose"), 0);
}

TEST_F(AnimatorHelpers, BadBehaviourValuesAreReportedWithTheirPath) {
    // Two mistakes in one behaviour: text where minValue needs a number, and a key that is not one
    // of the behaviour's fields.
    Write("anim/Bad.controller.json", R"({"parameters": [], "layers": [{"name": "Base", "defaultState": "A",
        "states": [{"name": "A", "behaviours": [{"type": "AutoRandomValue", "minValue": "many", "maxValu": 2}]}]}]})");
    std::string error;
    // The load still returns a controller. The mistakes arrive through the fixture's faults and do
    // not make the load fail.
    EXPECT_NE(db.Load<engine::AnimatorController>("anim/Bad", &error), nullptr) << error;
    std::string all;
    for (const auto& f : faults)
        all += f + "\n";
    EXPECT_NE(all.find("behaviours[0].minValue"), std::string::npos) << all;
    EXPECT_NE(all.find("maxValu"), std::string::npos) << all;
}

TEST_F(AnimatorHelpers, TheLegLayerComesInWhileRunningAndTheOthersGoOut) {
    // The base layer's weight is fixed at 1, so the blend is seen on an upper-body and a leg layer.
    Write("anim/Legs.controller.json", R"({"parameters": [{"name": "Run", "type": "Bool"}],
      "layers": [
        {"name": "Base", "defaultState": "Move", "states": [{"name": "Move", "clip": "anim/Hold"}]},
        {"name": "Upper", "weight": 0.5, "defaultState": "Upper", "states": [{"name": "Upper", "clip": "anim/Hold",
          "behaviours": [{"type": "WeightAdjustor"}]}]},
        {"name": "Legs", "weight": 0.5, "defaultState": "Legs", "states": [{"name": "Legs", "clip": "anim/Hold",
          "behaviours": [{"type": "WeightAdjustor"}]}]}]})");
    engine::Animator* animator = MakeAnimator("anim/Legs");
    // Going on, off and on again tests the blend in both directions, and from the opposite end as
    // well as from the starting weight of 0.5.
    for (bool running : {true, false, true}) {
        animator->SetBool("Run", running);
        Tick(2);
        // The comparison is exact: within two frames the weight has to arrive at 0 or 1, not just
        // come near it. Layer 0 is the base, 1 the upper body, 2 the legs.
        EXPECT_EQ(animator->GetLayerWeight(2), running ? 1.0f : 0.0f) << "leg layer, running " << running;
        EXPECT_EQ(animator->GetLayerWeight(1), running ? 0.0f : 1.0f) << "upper layer, running " << running;
    }
}

TEST(CharacterAnimatorHashedKeyTest, AHashIsComputedOnceAndMatchesTheActionsName) {
    // The cache outlives a single test, so the count is compared with its value at the start and
    // not with zero.
    const int before = CharacterAnimatorHashedKey::CachedCount();
    const int first = CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::TauntOption);
    const int afterFirst = CharacterAnimatorHashedKey::CachedCount();
    EXPECT_EQ(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::TauntOption), first);
    EXPECT_EQ(CharacterAnimatorHashedKey::CachedCount(), afterFirst)
        << "the second request is served from the cache";
    // At most one more, not exactly one: the key may already be cached if something asked for it
    // earlier in the same process.
    EXPECT_LE(afterFirst, before + 1);
    EXPECT_EQ(first, engine::Animator::StringToHash("TauntOption"));
    EXPECT_NE(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Run), first);
}

} // namespace
