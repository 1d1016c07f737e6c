/*
 * Checks what happens when animation content is wrong. A table of broken clip and controller files
 * is loaded one by one, and each load has to return null with a message naming the file and the
 * faulty element. Further tests cover an Animator whose controller does not load, fields set by
 * name through the component registry, and a clip built in code that never passes through the
 * loader. In the failure cases the hips are first moved to x = 3, so an unwanted pose would show.
 */
#include "tests/engine/anim/AnimFixture.h"

#include <cmath>

namespace engine::test {

namespace {

// One broken file and the message it has to produce. `file` must contain a dot, because the test
// splits it there into an asset id and a suffix.
struct BadFile {
    const char* name;
    const char* file; // content-relative
    const char* text;
    const char* fragment; // expected in the message, with the file name
};

// A valid clip for the controller cases that refer to "anim/Ok", so that the only fault they
// contain is the one under test.
constexpr const char* kGoodClip =
    R"({"name": "Ok", "curves": [{"path": "Hips", "position": [{"t": 0, "v": [0, 0, 0]}]}]})";

// Fragments that start with "anim/" include the file name and are rewritten to the case's own
// folder before comparing; the others are matched as they stand.
const BadFile kBadFiles[] = {
    {"clip syntax", "anim/Bad.clip.json", R"({"name": "Bad", "curves": [)", "anim/Bad.clip.json:1"},
    {"clip key out of float range", "anim/Bad.clip.json",
     R"({"curves": [{"path": "Hips", "position": [{"t": 0, "v": [1e999, 0, 0]}]}]})", "number overflow"},
    {"clip keys out of order", "anim/Bad.clip.json",
     R"({"curves": [{"path": "Hips", "position": [{"t": 0.5, "v": [0, 0, 0]}, {"t": 0.2, "v": [0, 0, 0]}]}]})",
     ".curves[0].position[1].t: key times must increase"},
    {"clip event outside", "anim/Bad.clip.json", R"({"length": 1, "events": [{"time": 2, "function": "A"}]})",
     ".events[0].time: the time is outside the clip"},
    {"controller syntax", "anim/Bad.controller.json", R"({"layers": [}")", "anim/Bad.controller.json:1"},
    {"unknown default state", "anim/Bad.controller.json",
     R"({"layers": [{"defaultState": "Nope", "states": [{"name": "A", "clip": "anim/Ok"}]}]})",
     ".layers[0].defaultState: no state 'Nope'"},
    {"transition to a missing state", "anim/Bad.controller.json",
     R"({"parameters": [{"name": "T", "type": "Trigger"}], "layers": [{"states": [{"name": "A", "transitions": [
        {"to": "Missing", "conditions": [{"parameter": "T", "mode": "If"}]}]}]}]})",
     ".layers[0].states[0].transitions[0].to: no state 'Missing'"},
    {"unknown parameter", "anim/Bad.controller.json",
     R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "X", "mode": "If"}]}]}]}]})",
     ".conditions[0].parameter: no parameter 'X'"},
    {"mode for another type", "anim/Bad.controller.json",
     R"({"parameters": [{"name": "b", "type": "Bool"}], "layers": [{"states": [{"name": "A", "transitions": [
        {"to": "A", "conditions": [{"parameter": "b", "mode": "Greater"}]}]}]}]})",
     ".conditions[0].mode: bool and trigger parameters take If or IfNot"},
    {"clip that does not load", "anim/Bad.controller.json",
     R"({"layers": [{"states": [{"name": "A", "clip": "anim/Missing"}]}]})",
     ".layers[0].states[0].clip: clip 'anim/Missing'"},
    {"unknown behaviour type", "anim/Bad.controller.json",
     R"({"layers": [{"states": [{"name": "A", "behaviours": ["Nobody"]}]}]})",
     ".layers[0].states[0].behaviours[0]: no state behaviour type 'Nobody'"},
};

} // namespace

TEST_F(AnimTest, BadFilesNameTheFileAndThePath) {
    Write("anim/Ok.clip.json", kGoodClip);
    int n = 0;
    for (const BadFile& bad : kBadFiles) {
        // A fresh id per case: the database remembers failures.
        std::string file = bad.file;
        // Splits at the first dot: "anim/Bad.clip.json" as case 0 gives the id "case0/anim/Bad"
        // and the suffix ".clip.json". Loads take the id, while messages carry the full file name.
        const std::string id = "case" + std::to_string(n++) + "/" + file.substr(0, file.find('.'));
        const std::string suffix = file.substr(file.find('.'));
        Write(id + suffix, bad.text);
        std::string error;
        // The suffix decides which type is asked for, and anything that is not a clip is loaded as
        // a controller.
        const bool isClip = suffix == AnimationClip::kSuffix;
        // Both branches are cast to Asset because the conditional operator needs one common type.
        const Asset* loaded = isClip ? static_cast<const Asset*>(db.Load<AnimationClip>(id, &error))
                                     : static_cast<const Asset*>(db.Load<AnimatorController>(id, &error));
        EXPECT_EQ(loaded, nullptr) << bad.name;
        EXPECT_NE(error.find(id + suffix), std::string::npos) << bad.name << ": " << error;
        // The fixture's fragment names the file without the case folder.
        std::string fragment = bad.fragment;
        // rfind with position 0 is a prefix test. "anim/Bad.clip.json:1" becomes
        // "case0/anim/Bad.clip.json:1", which keeps the check on the reported line number.
        if (fragment.rfind("anim/", 0) == 0)
            fragment = id + fragment.substr(fragment.find('.'));
        EXPECT_NE(error.find(fragment), std::string::npos) << bad.name << ": " << error;
    }
}

TEST_F(AnimTest, AnimatorWithABrokenControllerStaysStill) {
    Write("anim/Broken.controller.json", R"({"layers": [{"states": [{"name": "A", "clip": "anim/Nope"}]}]})");
    hips->transform().SetLocalPosition({3, 0, 0});
    Animator* a = rig->AddComponent<Animator>();
    // Sets the reference on the field directly, because LoadController would fail the test when
    // the load returns null. The animator therefore meets the failure by itself while ticking.
    a->controller = AssetRef<AnimatorController>("anim/Broken", &db);
    Tick(3);
    EXPECT_FALSE(a->hasBoundController());
    EXPECT_TRUE(Mentions(errors, "Animator on 'Rig': controller 'anim/Broken' does not load"))
        << errors.size();
    EXPECT_EQ(errors.size(), 1u) << "reported once, not every frame";
    // With no controller bound, setting a trigger and playing a state have no effect, and the
    // queries answer false and an empty name. These calls come after the error count, so whatever
    // they log cannot change it.
    a->SetTrigger("T");
    a->Play("A");
    EXPECT_FALSE(a->GetBool("T"));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "");
    EXPECT_FLOAT_EQ(HipsX(), 3);
}

TEST_F(AnimTest, AnimatorFieldsReadFromAPrefab) {
    Write("anim/Ok.clip.json", kGoodClip);
    Write("anim/Ok.controller.json", R"({"layers": [{"states": [{"name": "A", "clip": "anim/Ok"}]}]})");
    nlohmann::json out;
    Animator* a = rig->AddComponent<Animator>();
    std::string error;
    // The value is the asset id as text, and the database passed last is what the reference is
    // resolved against.
    ASSERT_TRUE(registry.SetField(*a, "controller", "anim/Ok", &error, &db)) << error;
    ASSERT_TRUE(registry.SetField(*a, "updateMode", "UnscaledTime", &error, &db)) << error;
    EXPECT_EQ(a->updateMode, AnimatorUpdateMode::UnscaledTime);
    // "Sideways" is not one of the enum's names, so the field is refused and not set to some
    // default.
    EXPECT_FALSE(registry.SetField(*a, "updateMode", "Sideways", &error, &db));
    Tick();
    EXPECT_TRUE(a->hasBoundController());
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
}

} // namespace engine::test

namespace engine::test {

// Clips built in code skip the loader: the animator checks them when it binds.
TEST_F(AnimTest, ClipWithANaNKeyBuiltInCodeDoesNotPlay) {
    AnimationClip clip;
    clip.name = "Broken";
    // The NaN sits in the second key, at 0.5 s, which is why the message says position[1].
    clip.curves.push_back({"Hips", {{0, {0, 0, 0}}, {0.5f, {std::nanf(""), 0, 0}}}, {}, {}});
    std::string error;
    EXPECT_FALSE(clip.Validate(&error));
    EXPECT_NE(error.find("bone 'Hips' position[1]: a key value is not finite"), std::string::npos) << error;

    AnimatorController controller;
    AnimatorControllerLayer layer;
    AnimatorState state;
    state.name = "S";
    // The state refers to the clip by address, so the clip has to outlive the animator's use of
    // it.
    state.clip = &clip;
    // push_back copies, so the state has to be complete before it enters the layer, and the layer
    // before it enters the controller.
    layer.states.push_back(state);
    controller.layers.push_back(layer);
    hips->transform().SetLocalPosition({3, 0, 0});
    Animator* a = rig->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(static_cast<const RuntimeAnimatorController*>(&controller));
    // 40 frames are 0.67 s, enough to pass the NaN key at 0.5 s had the state been playing.
    Tick(40);
    EXPECT_FLOAT_EQ(HipsX(), 3);
    EXPECT_TRUE(Mentions(errors, "state 'S' does not play"));
    Object::DestroyImmediate(a); // before the controller on the stack goes
}

} // namespace engine::test
