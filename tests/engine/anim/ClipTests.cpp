/*
 * Checks how clips are sampled and how they play on a rig. The first tests call
 * AnimationClip::Sample directly on key lists. The others write clip and controller files, tick
 * the engine in 1/60 s frames, and compare bone poses or the order in which an EventListener was
 * called. The listener is added before the first tick, so events at time 0 are heard too.
 */
#include "tests/engine/anim/AnimFixture.h"

#include <cmath>

namespace engine::test {

TEST(AnimationClipSampling, LinearBetweenKeysHeldOutside) {
    // The first key is at 0.5 s, so sampling at 0 tests the hold before it. At 1.0 s the time is
    // halfway between the keys, giving x = 5 and z = -2.
    std::vector<Vector3Key> keys{{0.5f, {0, 0, 0}}, {1.5f, {10, 0, -4}}};
    Vector3 v;
    ASSERT_TRUE(AnimationClip::Sample(keys, 0.0f, v));
    EXPECT_FLOAT_EQ(v.x, 0);
    AnimationClip::Sample(keys, 1.0f, v);
    EXPECT_FLOAT_EQ(v.x, 5);
    EXPECT_FLOAT_EQ(v.z, -2);
    AnimationClip::Sample(keys, 9.0f, v);
    EXPECT_FLOAT_EQ(v.x, 10);
    // With no keys there is no value to give, and the false return is how a caller learns that.
    EXPECT_FALSE(AnimationClip::Sample(std::vector<Vector3Key>{}, 0.0f, v));
}

TEST(AnimationClipSampling, RotationsSlerp) {
    std::vector<QuaternionKey> keys{{0, Quaternion::identity()}, {1, Quaternion::Euler(0, 90, 0)}};
    Quaternion q;
    ASSERT_TRUE(AnimationClip::Sample(keys, 0.5f, q));
    // Compares the angle between the rotations in degrees, not their components, because q and -q
    // are the same rotation.
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 45, 0)), 0, 0.05f);
}

// A 1 s looping walk with events at 0.25, 0.5 and 0.75 and a rotating spine.
class ClipTest : public AnimTest {
protected:
    void WriteWalk(bool loop) {
        // The events are listed as C, A, B on purpose: firing in the order A, B, C then shows that
        // time decides and not the order in the file.
        Write("anim/Walk.clip.json", std::string(R"({"name": "Walk", "length": 1, "loop": )") +
                                         (loop ? "true" : "false") + R"(, "curves": [
            {"path": "Hips", "position": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [4, 0, 0]}]},
            {"path": "Hips/Spine", "euler": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 90, 0]}]}],
          "events": [{"time": 0.75, "function": "C"}, {"time": 0.25, "function": "A"}, {"time": 0.5, "function": "B"}]})");
        Write("anim/Walk.controller.json",
              R"({"layers": [{"states": [{"name": "Walk", "clip": "anim/Walk"}]}]})");
    }
};

TEST_F(ClipTest, PosesBonesByRelativePath) {
    WriteWalk(true);
    MakeAnimator("anim/Walk");
    // 30 frames are 0.5 s, half of the clip: the hips are at 4 × 0.5 = 2 and the spine has turned
    // 45 of its 90 degrees.
    Tick(30);
    EXPECT_NEAR(HipsX(), 2, 1e-4);
    EXPECT_NEAR(Quaternion::Angle(spine->transform().localRotation(), Quaternion::Euler(0, 45, 0)), 0, 0.05f);
    Tick(45); // 1.25 s: looped
    EXPECT_NEAR(HipsX(), 1, 1e-3);
}

TEST_F(ClipTest, EventsFireOncePerLoopInTimeOrder) {
    WriteWalk(true);
    auto* listener = rig->AddComponent<EventListener>();
    MakeAnimator("anim/Walk");
    Tick(180); // three loops
    EXPECT_EQ(listener->Count("A"), 3);
    EXPECT_EQ(listener->Count("B"), 3);
    EXPECT_EQ(listener->Count("C"), 3);
    std::string order;
    for (auto& c : listener->calls)
        order += c;
    EXPECT_EQ(order, "ABCABCABC");
}

TEST_F(ClipTest, OneFrameSpanningSeveralEventsKeepsTheirOrder) {
    WriteWalk(true);
    auto* listener = rig->AddComponent<EventListener>();
    Animator* a = MakeAnimator("anim/Walk");
    // The frames cover 0 to 0.67, 0.67 to 1.33 and 1.33 to 2.0 s. They fire A B, then C A across
    // the loop end, then B C.
    a->speed = 40; // 2/3 s per frame: crosses loop ends within a frame
    Tick(3);
    std::string order;
    for (auto& c : listener->calls)
        order += c;
    EXPECT_EQ(order, "ABCABC");
}

TEST_F(ClipTest, EventsAtTheStartAndTheEndOfAClipFireOnce) {
    Write("anim/Once.clip.json", R"({"name": "Once", "length": 0.5, "events": [
        {"time": 0.5, "function": "End"}, {"time": 0, "function": "Start"}, {"time": 0.1, "function": "Unknown"}]})");
    Write("anim/Once.controller.json",
          R"({"layers": [{"states": [{"name": "Once", "clip": "anim/Once"}]}]})");
    auto* listener = rig->AddComponent<EventListener>();
    MakeAnimator("anim/Once");
    // 1.5 s is three times the clip's length, so an event that fired again after the end of a clip
    // that does not loop would show in the counts.
    Tick(90);
    EXPECT_EQ(listener->Count("Start"), 1);
    EXPECT_EQ(listener->Count("End"), 1);
    // Stops the test here if the size is wrong, since front() on an empty vector is undefined.
    ASSERT_EQ(listener->calls.size(), 2u);
    EXPECT_EQ(listener->calls.front(), "Start");
    EXPECT_TRUE(Mentions(warnings, "no behaviour handles animation event 'Unknown'"));
}

TEST_F(ClipTest, LoopingEventsAtBothEndsFireOncePerPass) {
    // The end of one pass and the start of the next fall on the same instant, so both events are
    // due together at 0.5 s.
    Write("anim/Loop.clip.json", R"({"name": "Loop", "length": 0.5, "loop": true, "events": [
        {"time": 0.5, "function": "End"}, {"time": 0, "function": "Start"}]})");
    Write("anim/Loop.controller.json",
          R"({"layers": [{"states": [{"name": "Loop", "clip": "anim/Loop"}]}]})");
    auto* listener = rig->AddComponent<EventListener>();
    MakeAnimator("anim/Loop");
    Tick(75); // 1.25 s: passes start at 0, 0.5 and 1; two have ended
    EXPECT_EQ(listener->Count("Start"), 3);
    EXPECT_EQ(listener->Count("End"), 2);
    EXPECT_EQ(listener->calls[0], "Start");
    EXPECT_EQ(listener->calls[1], "End") << "a pass ends before the next one starts";
}

TEST_F(ClipTest, EventsBeforeATransitionOffsetAreSkipped) {
    // The walk must not loop here. Entered at 0.5 and run for about a second, a looping one would
    // reach A at 0.25 of the next pass.
    WriteWalk(false);
    WriteHoldClip("anim/Idle", "Idle", 0);
    Write("anim/C.controller.json",
          R"({"parameters": [{"name": "go", "type": "Trigger"}], "layers": [{"states": [
        {"name": "Idle", "clip": "anim/Idle", "transitions": [
           {"to": "Walk", "offset": 0.5, "conditions": [{"parameter": "go", "mode": "If"}]}]},
        {"name": "Walk", "clip": "anim/Walk"}]}]})");
    auto* listener = rig->AddComponent<EventListener>();
    Animator* a = MakeAnimator("anim/C");
    a->SetTrigger("go");
    Tick(60);
    std::string order;
    for (auto& c : listener->calls)
        order += c;
    EXPECT_EQ(order, "BC") << "the offset starts at B's time, which still fires";
}

TEST_F(ClipTest, MissingBonesAreWarnedAboutAndSkipped) {
    // The curve for the missing bone comes first, so the hips reaching 7 shows that the curves
    // after it are still applied.
    Write("anim/Ghost.clip.json", R"({"name": "Ghost", "curves": [
        {"path": "Tail", "position": [{"t": 0, "v": [1, 1, 1]}]},
        {"path": "Hips", "position": [{"t": 0, "v": [7, 0, 0]}]}]})");
    Write("anim/Ghost.controller.json", R"({"layers": [{"states": [{"name": "G", "clip": "anim/Ghost"}]}]})");
    MakeAnimator("anim/Ghost");
    Tick();
    EXPECT_TRUE(Mentions(warnings, "no bone 'Tail'"));
    EXPECT_FLOAT_EQ(HipsX(), 7);
}

} // namespace engine::test
