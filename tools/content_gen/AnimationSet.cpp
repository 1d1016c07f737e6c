/*
 * Builds the animation clips and state machines for monsters, hostages and pets as commented JSON
 * text, held in memory as GeneratedFile entries. AnimationSet::Write wraps the caller's vector in
 * Files and runs the three groups in turn. Each group first describes its clips through chained
 * calls on Clip, which scales and rounds the numbers, and then assembles its controllers from
 * small JSON helpers. Clips and controllers are tied together by id strings alone: a state names
 * the same id under which the clip was stored, so the two have to change together.
 */
#include "tools/content_gen/AnimationSet.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/content_gen/JsonLayout.h"
#include "tools/content_gen/SoftToyRig.h"

namespace {

using Json = nlohmann::ordered_json;
using Rig = SoftToyRig;

// Standard JSON has no comments, so whatever reads these files has to accept or strip the leading
// // lines. Clip and controller files both start with this line, followed by one describing the
// file.
constexpr const char* kHeader =
    "// Written by tools/content_gen: change the generator and regenerate, not this file.\n";

// Three decimals: enough for a pose, and the files stay short and stable.
double Round(double v) {
    // Rounding also removes the binary noise that scaling leaves behind. A small negative such as
    // -0.0004 becomes -0.4 and then rounds to negative zero, which the next line catches because
    // -0.0 compares equal to 0.
    const double r = std::round(v * 1000.0) / 1000.0;
    return r == 0 ? 0.0 : r; // no "-0.0"
}

// One keyframe as the clip functions write it, before any style is applied: t is in clip time, and
// x, y, z are angles or offsets depending on the channel the key is given to.
struct Key {
    double t, x, y, z;
};

// How a clip set differs from the shared one: bigger or smaller swings, a faster or slower beat.
struct Style {
    double amp = 1;   // scales angles and offsets
    // Above 1 means slower, since times are multiplied: a 0.6 s run lasts 0.78 s at 1.3 and 0.48 s
    // at 0.8.
    double tempo = 1; // scales every time
};

// Collects the curves and events of one clip. Length, key times and event times are all multiplied
// by the same tempo, so callers write plain unscaled numbers and the proportions hold: at tempo
// 0.8 a 0.6 s stride with a footstep at 0.15 becomes 0.48 s with the footstep at 0.12.
class Clip {
public:
    Clip(std::string name, double length, bool loop, Style style = {})
        : name_(std::move(name)), length_(length * style.tempo), loop_(loop), style_(style) {}

    Clip& Euler(std::string_view path, std::initializer_list<Key> keys) { return Curve(path, "euler", keys); }
    Clip& Position(std::string_view path, std::initializer_list<Key> keys) {
        return Curve(path, "position", keys);
    }
    // Events are kept in the order of the calls, without sorting, so add them in time order as the
    // clips below do. The function name goes into the file as plain text and is not checked here.
    Clip& Event(double t, const char* function) {
        events_.push_back({{"time", Round(t * style_.tempo)}, {"function", function}});
        return *this;
    }

    std::string Bytes(const std::string& about) const {
        // The ordered JSON type keeps fields in the order they are set, so the same clip gives the
        // same text on each run. The frame rate is fixed and does not follow the tempo.
        Json doc;
        doc["name"] = name_;
        doc["length"] = Round(length_);
        doc["loop"] = loop_;
        doc["frameRate"] = 30;
        doc["curves"] = curves_;
        if (!events_.empty())
            doc["events"] = events_;
        return std::string(kHeader) + "// " + about + "\n" + JsonLayout::Dump(doc) + "\n";
    }

private:
    // Adds the keys of one channel and returns the clip for chaining. The amplitude multiplies
    // whole values, not just the swing around a pose, so resting offsets move too: a hip height of
    // -0.5 becomes -0.4 at 0.8 and -0.625 at 1.25.
    Clip& Curve(std::string_view path, const char* channel, std::initializer_list<Key> keys) {
        Json list = Json::array();
        for (const Key& k : keys)
            list.push_back({{"t", Round(k.t * style_.tempo)},
                            {"v", Json::array({Round(k.x * style_.amp), Round(k.y * style_.amp),
                                               Round(k.z * style_.amp)})}});
        // A path gets a single curve object that can hold both channels. Giving a path a second
        // channel adds to that object; giving the same channel again replaces its earlier keys
        // instead of appending to them.
        for (auto& c : curves_)
            if (c["path"] == path) {
                c[channel] = list;
                return *this;
            }
        Json curve;
        curve["path"] = std::string(path);
        curve[channel] = list;
        curves_.push_back(curve);
        return *this;
    }

    std::string name_;
    double length_;
    bool loop_;
    Style style_;
    Json curves_ = Json::array();
    Json events_ = Json::array();
};

// Turns ids into file names and appends the results to the caller's vector, which it holds by
// reference, so that vector has to outlive it.
class Files {
public:
    explicit Files(std::vector<GeneratedFile>& out) : out_(out) {}
    // The parameter type needs the leading :: because inside this class the plain name means this
    // method.
    void Clip(const std::string& id, const ::Clip& clip, const std::string& about) {
        out_.push_back({id + ".clip.json", clip.Bytes(about)});
    }
    void Controller(const std::string& id, const Json& doc, const std::string& about) {
        out_.push_back({id + ".controller.json",
                        std::string(kHeader) + "// " + about + "\n" + JsonLayout::Dump(doc) + "\n"});
    }

private:
    std::vector<GeneratedFile>& out_;
};

Json Param(const char* name, const char* type) {
    return {{"name", name}, {"type", type}};
}
Json When(const char* parameter, const char* mode) {
    return {{"parameter", parameter}, {"mode", mode}};
}
// The threshold is for comparisons such as "Equals". Triggers and bools use the two-argument form,
// which leaves the field out altogether.
Json When(const char* parameter, const char* mode, int threshold) {
    return {{"parameter", parameter}, {"mode", mode}, {"threshold", threshold}};
}
// A transition driven by its conditions alone: it carries no exit time, so it need not wait for
// the clip to finish. The duration is the blend time and is not scaled by any style.
Json On(const char* to, Json conditions, double duration = 0.15) {
    return {{"to", to}, {"conditions", std::move(conditions)}, {"duration", duration}};
}
// A transition that waits for the clip: exit time is a fraction of the clip, so 1 is its end
// whatever its length. Without conditions the field is omitted and the transition is
// unconditional, which makes it the fallback when listed after a conditional one.
Json AtEnd(const char* to, double duration = 0.15, Json conditions = Json::array()) {
    Json t = {{"to", to}, {"hasExitTime", true}, {"exitTime", 1}, {"duration", duration}};
    if (!conditions.empty())
        t["conditions"] = std::move(conditions);
    return t;
}
// The clip argument is an id without the .clip.json ending, and must equal the id given to
// Files::Clip. A state without transitions, such as "Cower", can be left only through the
// any-state transitions.
Json State(const char* name, const std::string& clip, Json transitions = Json::array()) {
    Json s = {{"name", name}, {"clip", clip}};
    if (!transitions.empty())
        s["transitions"] = std::move(transitions);
    return s;
}

// --- Monster clips. Arms hang along the body at rest; +x on a limb swings it forward/up. ---

::Clip Idle(const Style& s) {
    ::Clip c("Idle", 2.0, true, s);
    // In the looping clips a moving curve ends at the clip's full length on the same values it
    // began with, so the wrap shows no jump. Keep the first and last key equal when changing one.
    c.Position(Rig::kHips, {{0, 0, 0, 0}, {1, 0, 0.02, 0}, {2, 0, 0, 0}})
        .Euler(Rig::kSpine, {{0, 0, 0, 0}, {1, 3, 0, 0}, {2, 0, 0, 0}})
        .Euler(Rig::kHead, {{0, 0, -6, 0}, {1, 0, 6, 0}, {2, 0, -6, 0}})
        .Euler(Rig::kLeftArm, {{0, 0, 0, 8}, {1, 0, 0, 12}, {2, 0, 0, 8}})
        .Euler(Rig::kRightArm, {{0, 0, 0, -8}, {1, 0, 0, -12}, {2, 0, 0, -8}});
    return c;
}

// A waddling run: legs swing opposite the arms, the hips dip at each foot contact.
::Clip Run(const Style& s) {
    ::Clip c("Run", 0.6, true, s);
    // The times 0.15 and 0.45 are shared: the thighs reach their 35 degree extremes, the hips are
    // at their lowest and the footstep events fire. They lie half a stride of 0.3 s apart, so
    // retiming one means retiming the others.
    c.Position(Rig::kHips,
               {{0, 0, 0.05, 0}, {0.15, 0, 0, 0}, {0.3, 0, 0.05, 0}, {0.45, 0, 0, 0}, {0.6, 0, 0.05, 0}})
        .Euler(Rig::kSpine, {{0, 8, -6, 0}, {0.3, 8, 6, 0}, {0.6, 8, -6, 0}})
        .Euler(Rig::kLeftUpLeg, {{0, 0, 0, 0}, {0.15, 35, 0, 0}, {0.45, -35, 0, 0}, {0.6, 0, 0, 0}})
        .Euler(Rig::kRightUpLeg, {{0, 0, 0, 0}, {0.15, -35, 0, 0}, {0.45, 35, 0, 0}, {0.6, 0, 0, 0}})
        .Euler(Rig::kLeftLeg, {{0, -10, 0, 0}, {0.3, -40, 0, 0}, {0.6, -10, 0, 0}})
        .Euler(Rig::kRightLeg, {{0, -40, 0, 0}, {0.3, -10, 0, 0}, {0.6, -40, 0, 0}})
        .Euler(Rig::kLeftArm, {{0, 0, 0, 10}, {0.15, -30, 0, 10}, {0.45, 30, 0, 10}, {0.6, 0, 0, 10}})
        .Euler(Rig::kRightArm, {{0, 0, 0, -10}, {0.15, 30, 0, -10}, {0.45, -30, 0, -10}, {0.6, 0, 0, -10}})
        .Event(0.15, "CheckToPlayFootStepSound")
        .Event(0.45, "CheckToPlayFootStepSound");
    return c;
}

// Both arms up, then a belly-flop swipe down; the thump lands at 0.6 s.
::Clip Attack(const Style& s) {
    ::Clip c("Attack", 1.0, false, s);
    // Starts and ends with the arms at 8 and -8 and the spine upright, as the idle clip begins, so
    // the blend back to "Idle" has little to cover. The downswing takes 0.2 s, from 150 to 20, and
    // its last key shares the time of the event.
    c.Euler(Rig::kSpine, {{0, 0, 0, 0}, {0.4, -15, 0, 0}, {0.6, 25, 0, 0}, {1, 0, 0, 0}})
        .Euler(Rig::kLeftArm, {{0, 0, 0, 8}, {0.4, 150, 0, 20}, {0.6, 20, 0, 10}, {1, 0, 0, 8}})
        .Euler(Rig::kRightArm, {{0, 0, 0, -8}, {0.4, 150, 0, -20}, {0.6, 20, 0, -10}, {1, 0, 0, -8}})
        .Euler(Rig::kHead, {{0, 0, 0, 0}, {0.4, -10, 0, 0}, {0.6, 15, 0, 0}, {1, 0, 0, 0}})
        .Event(0.6, "CheckToPlayFootStepSound");
    return c;
}

// Wind up with the right hand, release at 0.7 s, settle; the end asks for the next throw.
::Clip Throw(const Style& s) {
    ::Clip c("Throw", 1.2, false, s);
    // The release event sits on the 0.7 key, where the forearm has just straightened from 60 to 0.
    // The last event lies exactly on the clip's length, so shortening the clip without moving it
    // would leave it past the end.
    c.Euler(Rig::kSpine, {{0, 0, 0, 0}, {0.5, -10, -25, 0}, {0.7, 15, 20, 0}, {1.2, 0, 0, 0}})
        .Euler(Rig::kRightArm, {{0, 0, 0, -8}, {0.5, 160, 0, -30}, {0.7, 40, 0, -10}, {1.2, 0, 0, -8}})
        .Euler(Rig::kRightForeArm, {{0, 0, 0, 0}, {0.5, 60, 0, 0}, {0.7, 0, 0, 0}, {1.2, 0, 0, 0}})
        .Euler(Rig::kLeftArm, {{0, 0, 0, 8}, {0.5, 40, 0, 20}, {0.7, -20, 0, 10}, {1.2, 0, 0, 8}})
        .Event(0.7, "AttackToThrowing")
        .Event(1.2, "IdleToAttak");
    return c;
}

// Knocked back: the body tips and sags; balance goes early.
::Clip Stagger(const Style& s) {
    ::Clip c("Stagger", 0.8, false, s);
    // This clip deliberately does not return to rest: the hips finish at -0.35 and -0.15, the
    // offset at which Standup begins, so the transition between the two does not shift the hips.
    c.Position(Rig::kHips, {{0, 0, 0, 0}, {0.4, 0, -0.2, -0.1}, {0.8, 0, -0.35, -0.15}})
        .Euler(Rig::kSpine, {{0, 0, 0, 0}, {0.3, -30, 0, 8}, {0.8, -20, 0, 4}})
        .Euler(Rig::kLeftArm, {{0, 0, 0, 8}, {0.3, 60, 0, 70}, {0.8, 20, 0, 40}})
        .Euler(Rig::kRightArm, {{0, 0, 0, -8}, {0.3, 60, 0, -70}, {0.8, 20, 0, -40}})
        .Euler(Rig::kLeftUpLeg, {{0, 0, 0, 0}, {0.8, 40, 0, 0}})
        .Euler(Rig::kRightUpLeg, {{0, 0, 0, 0}, {0.8, 30, 0, 0}})
        .Event(0.1, "LoseBlance");
    return c;
}

// From a sit to standing; the agent may move again just before the end.
::Clip Standup(const Style& s) {
    ::Clip c("Standup", 1.4, false, s);
    // The first hip key repeats the last one of Stagger; change them as a pair. The final keys are
    // the resting pose, and GetUp fires at 1.3, which leaves 0.1 s of the clip to run.
    c.Position(Rig::kHips, {{0, 0, -0.35, -0.15}, {0.8, 0, -0.15, 0}, {1.4, 0, 0, 0}})
        .Euler(Rig::kSpine, {{0, 40, 0, 0}, {0.8, 25, 0, 0}, {1.4, 0, 0, 0}})
        .Euler(Rig::kLeftUpLeg, {{0, 80, 0, 0}, {0.8, 40, 0, 0}, {1.4, 0, 0, 0}})
        .Euler(Rig::kRightUpLeg, {{0, 80, 0, 0}, {0.8, 40, 0, 0}, {1.4, 0, 0, 0}})
        .Euler(Rig::kLeftLeg, {{0, -90, 0, 0}, {0.8, -50, 0, 0}, {1.4, 0, 0, 0}})
        .Euler(Rig::kRightLeg, {{0, -90, 0, 0}, {0.8, -50, 0, 0}, {1.4, 0, 0, 0}})
        .Euler(Rig::kLeftArm, {{0, -30, 0, 20}, {0.8, -10, 0, 10}, {1.4, 0, 0, 8}})
        .Euler(Rig::kRightArm, {{0, -30, 0, -20}, {0.8, -10, 0, -10}, {1.4, 0, 0, -8}})
        .Event(1.3, "GetUp");
    return c;
}

// --- Broken-limb clips: what is left of the monster still moves, the lost side hangs still. ---

// Running with one arm gone: the other arm pumps harder, the body leans to the missing side.
::Clip OneArmRun(const char* name, bool leftGone, const Style& s) {
    // Mirrors the roll angles for the two variants. With the left arm gone side is 1, so the spine
    // rolls by 10 to 14 and the remaining right arm rests at -10; with the right arm gone the
    // signs flip and the left arm rests at 10. The resting angles match those in Run.
    const double side = leftGone ? 1 : -1;
    ::Clip c(name, 0.6, true, s);
    const std::string_view kept = leftGone ? Rig::kRightArm : Rig::kLeftArm;
    const std::string_view lost = leftGone ? Rig::kLeftArm : Rig::kRightArm;
    // The hips, legs and footsteps repeat the timing of Run. The remaining arm swings by 45
    // instead of 30, and the lost one is pinned by a single key at zero, which relies on a lone
    // key holding for the whole clip.
    c.Position(Rig::kHips,
               {{0, 0, 0.05, 0}, {0.15, 0, 0, 0}, {0.3, 0, 0.05, 0}, {0.45, 0, 0, 0}, {0.6, 0, 0.05, 0}})
        .Euler(Rig::kSpine, {{0, 8, 0, 10 * side}, {0.3, 8, 0, 14 * side}, {0.6, 8, 0, 10 * side}})
        .Euler(Rig::kLeftUpLeg, {{0, 0, 0, 0}, {0.15, 35, 0, 0}, {0.45, -35, 0, 0}, {0.6, 0, 0, 0}})
        .Euler(Rig::kRightUpLeg, {{0, 0, 0, 0}, {0.15, -35, 0, 0}, {0.45, 35, 0, 0}, {0.6, 0, 0, 0}})
        .Euler(kept, {{0, 0, 0, -10 * side},
                      {0.15, 45, 0, -10 * side},
                      {0.45, -45, 0, -10 * side},
                      {0.6, 0, 0, -10 * side}})
        .Euler(lost, {{0, 0, 0, 0}})
        .Event(0.15, "CheckToPlayFootStepSound")
        .Event(0.45, "CheckToPlayFootStepSound");
    return c;
}

// Hopping on the remaining leg: one contact per stride.
::Clip OneLegHop(const char* name, bool leftGone, const Style& s) {
    // The spine roll has the opposite sign to OneArmRun: there the body leans to the missing side,
    // here over the leg that still carries it. With the left leg gone the roll runs from -8 to -12
    // and back.
    const double side = leftGone ? 1 : -1;
    ::Clip c(name, 0.8, true, s);
    const std::string_view kept = leftGone ? Rig::kRightUpLeg : Rig::kLeftUpLeg;
    const std::string_view keptLow = leftGone ? Rig::kRightLeg : Rig::kLeftLeg;
    const std::string_view lost = leftGone ? Rig::kLeftUpLeg : Rig::kRightUpLeg;
    // The hips are lowest at 0 and again at 0.8, which is the same moment once the clip loops. One
    // event at 0 therefore marks the landing; a second one at 0.8 would double it at the wrap.
    c.Position(Rig::kHips, {{0, 0, -0.1, 0}, {0.4, 0, 0.15, 0}, {0.8, 0, -0.1, 0}})
        .Euler(Rig::kSpine, {{0, 15, 0, -8 * side}, {0.4, 5, 0, -12 * side}, {0.8, 15, 0, -8 * side}})
        .Euler(kept, {{0, 30, 0, 0}, {0.4, -10, 0, 0}, {0.8, 30, 0, 0}})
        .Euler(keptLow, {{0, -50, 0, 0}, {0.4, -5, 0, 0}, {0.8, -50, 0, 0}})
        .Euler(lost, {{0, 0, 0, 0}})
        .Euler(Rig::kLeftArm, {{0, 0, 0, 40}, {0.4, 0, 0, 60}, {0.8, 0, 0, 40}})
        .Euler(Rig::kRightArm, {{0, 0, 0, -40}, {0.4, 0, 0, -60}, {0.8, 0, 0, -40}})
        .Event(0.0, "CheckToPlayFootStepSound");
    return c;
}

// Legless: pull the body up on the arms until it rests upright on the hips.
::Clip CrawlUp(const Style& s) {
    ::Clip c("CrawlUp", 1.2, false, s);
    // The hips stay below their normal height throughout, rising from -0.5 to -0.3, because there
    // are no legs to stand on. The first hip height and the spine bend of 70 match the crawling
    // pose in CrawlMove. As in Standup, GetUp comes 0.1 s before the unscaled end.
    c.Position(Rig::kHips, {{0, 0, -0.5, 0}, {0.6, 0, -0.4, 0}, {1.2, 0, -0.3, 0}})
        .Euler(Rig::kSpine, {{0, 70, 0, 0}, {0.6, 45, 0, 0}, {1.2, 10, 0, 0}})
        .Euler(Rig::kLeftArm, {{0, 90, 0, 10}, {0.6, 40, 0, 20}, {1.2, 0, 0, 15}})
        .Euler(Rig::kRightArm, {{0, 90, 0, -10}, {0.6, 40, 0, -20}, {1.2, 0, 0, -15}})
        .Event(1.1, "GetUp");
    return c;
}

// Legless: drag forward on alternating arms; each hand slap is a step.
::Clip CrawlMove(const Style& s) {
    ::Clip c("CrawlMove", 1.0, true, s);
    // The arms work half a cycle apart: the left reaches 140 at 0 while the right is at 60, and
    // they swap at 0.5. The events sit at those two reaches, and the hips lift by 0.05 midway
    // between them, at 0.25 and 0.75.
    c.Position(
         Rig::kHips,
         {{0, 0, -0.5, 0}, {0.25, 0, -0.45, 0}, {0.5, 0, -0.5, 0}, {0.75, 0, -0.45, 0}, {1, 0, -0.5, 0}})
        .Euler(Rig::kSpine, {{0, 70, -8, 0}, {0.5, 70, 8, 0}, {1, 70, -8, 0}})
        .Euler(Rig::kLeftArm, {{0, 140, 0, 10}, {0.5, 60, 0, 10}, {1, 140, 0, 10}})
        .Euler(Rig::kRightArm, {{0, 60, 0, -10}, {0.5, 140, 0, -10}, {1, 60, 0, -10}})
        .Event(0.0, "CheckToPlayFootStepSound")
        .Event(0.5, "CheckToPlayFootStepSound");
    return c;
}

// A stomp with one foot; the thump is the footstep sound.
::Clip Stomp(const char* name, bool left, const Style& s) {
    ::Clip c(name, 1.0, false, s);
    // Here the flag names the leg that moves, unlike OneLegHop, where it names the leg that is
    // missing.
    const std::string_view up = left ? Rig::kLeftUpLeg : Rig::kRightUpLeg;
    const std::string_view low = left ? Rig::kLeftLeg : Rig::kRightLeg;
    const double side = left ? 1 : -1;
    // The knee is highest at 0.4 and the foot comes down at 0.55, where the thigh is back at 5,
    // the hips dip to -0.05 and the event fires. For the left foot the spine rolls to -10 during
    // the lift and to 5 on impact; the right foot mirrors this.
    c.Position(Rig::kHips, {{0, 0, 0, 0}, {0.4, 0, 0.08, 0}, {0.55, 0, -0.05, 0}, {1, 0, 0, 0}})
        .Euler(Rig::kSpine, {{0, 0, 0, 0}, {0.4, -10, 0, -10 * side}, {0.55, 10, 0, 5 * side}, {1, 0, 0, 0}})
        .Euler(up, {{0, 0, 0, 0}, {0.4, 80, 0, 0}, {0.55, 5, 0, 0}, {1, 0, 0, 0}})
        .Euler(low, {{0, 0, 0, 0}, {0.4, -70, 0, 0}, {0.55, 0, 0, 0}, {1, 0, 0, 0}})
        .Euler(Rig::kLeftArm, {{0, 0, 0, 8}, {0.4, 0, 0, 50}, {1, 0, 0, 8}})
        .Euler(Rig::kRightArm, {{0, 0, 0, -8}, {0.4, 0, 0, -50}, {1, 0, 0, -8}})
        .Event(0.55, "CheckToPlayFootStepSound");
    return c;
}

// A two-fisted hammer blow at the building in front.
::Clip Break(const Style& s) {
    ::Clip c("Break", 1.0, false, s);
    // The blow lands at 0.6, where the spine is bent furthest forward, the elbows are straight and
    // the event fires. The forearm curves stop there at zero, so they count on the last value
    // holding until the clip ends.
    c.Euler(Rig::kSpine, {{0, 0, 0, 0}, {0.45, -20, 0, 0}, {0.6, 30, 0, 0}, {1, 0, 0, 0}})
        .Euler(Rig::kLeftArm, {{0, 0, 0, 8}, {0.45, 170, 0, -10}, {0.6, 60, 0, -5}, {1, 0, 0, 8}})
        .Euler(Rig::kRightArm, {{0, 0, 0, -8}, {0.45, 170, 0, 10}, {0.6, 60, 0, 5}, {1, 0, 0, -8}})
        .Euler(Rig::kLeftForeArm, {{0, 0, 0, 0}, {0.45, 40, 0, 0}, {0.6, 0, 0, 0}})
        .Euler(Rig::kRightForeArm, {{0, 0, 0, 0}, {0.45, 40, 0, 0}, {0.6, 0, 0, 0}})
        .Event(0.6, "CheckToPlayFootStepSound");
    return c;
}

// Pairs a clip set with its style. The name is also used as a folder in the clip ids, so renaming
// a set moves its files.
struct SetStyle {
    const char* set;
    Style style;
};
// Babies and bunnies flail fast and wide, the Titan and the Mommy move slow and heavy.
constexpr SetStyle kSetStyles[] = {{"Shared", {1.0, 1.0}}, {"Baby", {1.2, 0.8}},   {"Titan", {0.8, 1.3}},
                                   {"Green", {1.0, 0.95}}, {"Orange", {1.1, 1.0}}, {"Purple", {0.9, 1.05}},
                                   {"Blue", {1.0, 1.1}},   {"Mommy", {0.9, 1.15}}, {"Bunny", {1.25, 0.9}}};

// Writes six basic clips once in the unscaled style, then nine broken-limb and attack clips for
// each set in the table, and last the controller. The nine sets give 81 clips, so this function
// adds 88 files with the controller.
void Monsters(Files& out) {
    const Style base;
    const std::string dir = "anim/monsters/";
    out.Clip(dir + "Idle", Idle(base), "Monster idle: breathing and looking around.");
    out.Clip(dir + "Run", Run(base), "Monster run; a footstep at each foot contact.");
    out.Clip(dir + "Attack", Attack(base), "Monster attack: a two-arm swipe with a thump.");
    out.Clip(dir + "Throw", Throw(base),
             "Monster throw: release at AttackToThrowing, IdleToAttak at the end.");
    out.Clip(dir + "Stagger", Stagger(base), "Monster knocked off balance (LoseBlance).");
    out.Clip(dir + "Standup", Standup(base), "Monster getting up (GetUp before the end).");

    for (const SetStyle& set : kSetStyles) {
        const Style& s = set.style;
        const std::string about = std::string(" of the ") + set.set + " clip set.";
        // Ids come from the public BrokenClipId, so the files land where other callers of that
        // function look for them. The folder tells the sets apart; the name inside the clip is the
        // slot alone and is the same in all sets.
        auto id = [&](const char* slot) { return AnimationSet::BrokenClipId(set.set, slot); };
        out.Clip(id("BrokenLeftArm"), OneArmRun("BrokenLeftArm", true, s),
                 "Run without the left arm" + about);
        out.Clip(id("BrokenRightArm"), OneArmRun("BrokenRightArm", false, s),
                 "Run without the right arm" + about);
        out.Clip(id("BrokenLeftLeg"), OneLegHop("BrokenLeftLeg", true, s),
                 "Hop without the left leg" + about);
        out.Clip(id("BrokenRightLeg"), OneLegHop("BrokenRightLeg", false, s),
                 "Hop without the right leg" + about);
        out.Clip(id("CrawlUp"), CrawlUp(s), "Getting up without legs" + about);
        out.Clip(id("CrawlMove"), CrawlMove(s), "Crawling without legs" + about);
        out.Clip(id("StompLeft"), Stomp("StompLeft", true, s), "Left-foot stomp attack" + about);
        out.Clip(id("StompRight"), Stomp("StompRight", false, s), "Right-foot stomp attack" + about);
        out.Clip(id("Break"), Break(s), "Two-fisted break attack" + about);
    }

    // Patrollers run on "Patrol" and stop for "Attack"; throwers stand idle and throw on "Throw".
    // "isMove" takes a monster that is on its feet again back to running. Stagger is played by
    // code when the puppet goes limp, and leads into Standup.
    Json params = Json::array({Param("Throw", "Trigger"),
                               Param("Patrol", "Trigger"),
                               Param("Attack", "Trigger"),
                               {{"name", "isMove"}, {"type", "Bool"}, {"default", false}}});
    // Two transitions from "Idle" to "Run" mean that either condition is enough. Order matters
    // where several could apply: at the end of "Standup" the one testing isMove stands before the
    // unconditional one to "Idle", which would otherwise be taken even by a monster that should
    // run.
    Json states = Json::array(
        {State("Idle", dir + "Idle",
               {On("Run", {When("isMove", "If")}), On("Run", {When("Patrol", "If")}),
                On("Throw", {When("Throw", "If")}, 0.1)}),
         State("Run", dir + "Run", {On("Throw", {When("Throw", "If")}, 0.1)}),
         State("Attack", dir + "Attack", {On("Run", {When("Patrol", "If")}, 0.2), AtEnd("Idle", 0.2)}),
         State("Throw", dir + "Throw", {AtEnd("Idle", 0.2)}),
         State("Stagger", dir + "Stagger", {AtEnd("Standup", 0.1)}),
         State("Standup", dir + "Standup", {AtEnd("Run", 0.2, {When("isMove", "If")}), AtEnd("Idle", 0.2)})});
    // Lets an attack begin from any state, but not from "Attack" itself, so a trigger repeated
    // during the swipe does not restart the clip.
    Json any = Json::array({{{"to", "Attack"},
                             {"canTransitionToSelf", false},
                             {"conditions", {When("Attack", "If")}},
                             {"duration", 0.1}}});
    Json doc = {
        {"parameters", params},
        {"layers",
         {{{"name", "Base"}, {"defaultState", "Idle"}, {"states", states}, {"anyStateTransitions", any}}}}};
    out.Controller(AnimationSet::kMonsterController, doc,
                   "Every monster: its clip set overrides the Idle, Run, Attack and Standup clips.");
}

// --- Hostages ---

void Hostages(Files& out) {
    // A positive turn about z swings a hanging left arm inwards: standing arms spread, and the
    // wave goes up and out, with the left arm turned negative and the right arm positive. Running
    // and cowering hands meet over the head.
    const std::string dir = "anim/hostages/";
    ::Clip walk("Walk", 1.0, true);
    // Hostage clips use the default style, so these numbers reach the file unscaled apart from
    // rounding. They carry no events, and the events field is therefore absent from their files.
    walk.Position(Rig::kHips,
                  {{0, 0, 0.02, 0}, {0.25, 0, 0, 0}, {0.5, 0, 0.02, 0}, {0.75, 0, 0, 0}, {1, 0, 0.02, 0}})
        .Euler(Rig::kLeftUpLeg, {{0, 0, 0, 0}, {0.25, 20, 0, 0}, {0.75, -20, 0, 0}, {1, 0, 0, 0}})
        .Euler(Rig::kRightUpLeg, {{0, 0, 0, 0}, {0.25, -20, 0, 0}, {0.75, 20, 0, 0}, {1, 0, 0, 0}})
        .Euler(Rig::kLeftArm, {{0, 0, 0, -6}, {0.25, -15, 0, -6}, {0.75, 15, 0, -6}, {1, 0, 0, -6}})
        .Euler(Rig::kRightArm, {{0, 0, 0, 6}, {0.25, 15, 0, 6}, {0.75, -15, 0, 6}, {1, 0, 0, 6}});
    out.Clip(dir + "Walk", walk, "Hostage walking to its spot.");

    ::Clip idle0("Idle0", 2.0, true);
    idle0.Position(Rig::kHips, {{0, 0, 0, 0}, {1, 0, 0.015, 0}, {2, 0, 0, 0}})
        .Euler(Rig::kHead, {{0, 0, -20, 0}, {1, 0, 20, 0}, {2, 0, -20, 0}})
        .Euler(Rig::kLeftArm, {{0, 0, 0, -6}})
        .Euler(Rig::kRightArm, {{0, 0, 0, 6}});
    out.Clip(dir + "Idle0", idle0, "Hostage idle: looking around nervously.");

    ::Clip idle1("Idle1", 2.4, true);
    // The upper arm is held up by two equal keys while the forearm swings between 30 and -30 up to
    // 1.2 s. The keys at 1.2, 1.8 and 2.4 are all 30, which makes the second half of the loop a
    // pause before the next wave.
    idle1.Euler(Rig::kRightArm, {{0, 0, 0, 150}, {2.4, 0, 0, 150}})
        .Euler(Rig::kRightForeArm, {{0, 0, 0, 30},
                                    {0.3, 0, 0, -30},
                                    {0.6, 0, 0, 30},
                                    {0.9, 0, 0, -30},
                                    {1.2, 0, 0, 30},
                                    {1.8, 0, 0, 30},
                                    {2.4, 0, 0, 30}})
        .Euler(Rig::kHead, {{0, 10, 0, 0}, {1.2, 10, 0, 8}, {2.4, 10, 0, 0}})
        .Euler(Rig::kLeftArm, {{0, 0, 0, -6}});
    out.Clip(dir + "Idle1", idle1, "Hostage idle: waving for help.");

    ::Clip run("Run", 0.5, true);
    run.Position(Rig::kHips,
                 {{0, 0, 0.04, 0}, {0.125, 0, 0, 0}, {0.25, 0, 0.04, 0}, {0.375, 0, 0, 0}, {0.5, 0, 0.04, 0}})
        .Euler(Rig::kSpine, {{0, 20, 0, 0}})
        .Euler(Rig::kHead, {{0, 20, 0, 0}})
        .Euler(Rig::kLeftUpLeg, {{0, 0, 0, 0}, {0.125, 40, 0, 0}, {0.375, -40, 0, 0}, {0.5, 0, 0, 0}})
        .Euler(Rig::kRightUpLeg, {{0, 0, 0, 0}, {0.125, -40, 0, 0}, {0.375, 40, 0, 0}, {0.5, 0, 0, 0}})
        .Euler(Rig::kLeftArm, {{0, 160, 0, 20}, {0.25, 150, 0, 30}, {0.5, 160, 0, 20}})
        .Euler(Rig::kRightArm, {{0, 160, 0, -20}, {0.25, 150, 0, -30}, {0.5, 160, 0, -20}});
    out.Clip(dir + "Run", run, "Hostage running for cover, hands over the head.");

    ::Clip cower("Cower", 1.5, true);
    // Curves with one key hold the crouch; the movement is a slight tremble, 0.02 at the hips and
    // 3 degrees at the arms.
    cower.Position(Rig::kHips, {{0, 0, -0.25, 0}, {0.75, 0, -0.23, 0}, {1.5, 0, -0.25, 0}})
        .Euler(Rig::kSpine, {{0, 35, 0, 0}})
        .Euler(Rig::kLeftUpLeg, {{0, 90, 0, 0}})
        .Euler(Rig::kRightUpLeg, {{0, 90, 0, 0}})
        .Euler(Rig::kLeftLeg, {{0, -110, 0, 0}})
        .Euler(Rig::kRightLeg, {{0, -110, 0, 0}})
        .Euler(Rig::kLeftArm, {{0, 150, 0, 25}, {0.75, 150, 0, 28}, {1.5, 150, 0, 25}})
        .Euler(Rig::kRightArm, {{0, 150, 0, -25}, {0.75, 150, 0, -28}, {1.5, 150, 0, -25}});
    out.Clip(dir + "Cower", cower, "Hostage crouching in its hiding place.");

    // The game gives "Idle" (with a fresh "idleIndex", 0 or 1) on every frame the hostage stands
    // at its spot, so the idle states also test it: each pass's end takes it and picks the next
    // variant. "Hide" sends the hostage running from anywhere; "Idle" once there makes it cower.
    // The hide transition that also tests "Idle" comes first, so that one left over from standing
    // is used up with "Hide" and does not cut the run short.
    auto idleTo = [](const char* to, int index) {
        // With the exit time at 0.95 a variant plays nearly through before the next is chosen: 1.9
        // s of the 2 s "Idle0" and 2.28 s of the 2.4 s "Idle1". Each idle state lists both
        // indexes, so with 0 or 1 exactly one matches, and a state may follow itself.
        return Json{{"to", to},
                    {"hasExitTime", true},
                    {"exitTime", 0.95},
                    {"duration", 0.25},
                    {"conditions", {When("Idle", "If"), When("idleIndex", "Equals", index)}}};
    };
    Json params = Json::array({Param("Idle", "Trigger"),
                               Param("Hide", "Trigger"),
                               {{"name", "idleIndex"}, {"type", "Int"}, {"default", 0}}});
    // From "Walk" the transition testing for index 1 comes first and the one to "Idle0" tests the
    // trigger alone, so it catches the remaining values. In the reverse order "Idle1" would not be
    // reached from here.
    Json states = Json::array({State("Walk", dir + "Walk",
                                     {On("Idle1", {When("Idle", "If"), When("idleIndex", "Equals", 1)}, 0.2),
                                      On("Idle0", {When("Idle", "If")}, 0.2)}),
                               State("Idle0", dir + "Idle0", {idleTo("Idle1", 1), idleTo("Idle0", 0)}),
                               State("Idle1", dir + "Idle1", {idleTo("Idle0", 0), idleTo("Idle1", 1)}),
                               State("Run", dir + "Run", {On("Cower", {When("Idle", "If")}, 0.2)}),
                               State("Cower", dir + "Cower")});
    auto hide = [](Json conditions) {
        // Barring a transition to itself keeps a repeated "Hide" from restarting the run while the
        // hostage is already in it.
        return Json{{"to", "Run"},
                    {"canTransitionToSelf", false},
                    {"conditions", std::move(conditions)},
                    {"duration", 0.1}};
    };
    Json any = Json::array({hide({When("Hide", "If"), When("Idle", "If")}), hide({When("Hide", "If")})});
    // Both hostage controllers are built from the same parameters, states and any-state
    // transitions, and differ only in the state they start in. A change to the shared parts
    // reaches both.
    auto machine = [&](const char* defaultState) {
        return Json{{"parameters", params},
                    {"layers",
                     {{{"name", "Base"},
                       {"defaultState", defaultState},
                       {"states", states},
                       {"anyStateTransitions", any}}}}};
    };
    out.Controller(AnimationSet::kHostageController, machine("Walk"), "Every hostage.");
    // A hostage on a roof is not told "Idle" while it stands there, so it starts waving.
    out.Controller(AnimationSet::kRoofHostageController, machine("Idle1"),
                   "Hostages on roofs: the same machine, starting with the wave for help.");
}

// --- Pets: parameters named after the character actions the pet code gives. ---

void Pets(Files& out) {
    const std::string dir = "anim/pets/";
    ::Clip idle("Idle", 1.6, true);
    idle.Position(Rig::kHips, {{0, 0, 0, 0}, {0.8, 0, 0.015, 0}, {1.6, 0, 0, 0}})
        .Euler(Rig::kHead, {{0, 0, -10, 5}, {0.8, 0, 10, -5}, {1.6, 0, -10, 5}});
    out.Clip(dir + "Idle", idle, "Pet sitting by its owner.");

    ::Clip trot("Run", 0.4, true);
    // Opposite limbs move together: the left leg and the right arm are at 30 while the right leg
    // and the left arm are at -30. The hips are lowest at 0.1 and 0.3, as the legs pass each
    // other.
    trot.Position(Rig::kHips,
                  {{0, 0, 0.03, 0}, {0.1, 0, 0, 0}, {0.2, 0, 0.03, 0}, {0.3, 0, 0, 0}, {0.4, 0, 0.03, 0}})
        .Euler(Rig::kLeftUpLeg, {{0, 30, 0, 0}, {0.2, -30, 0, 0}, {0.4, 30, 0, 0}})
        .Euler(Rig::kRightUpLeg, {{0, -30, 0, 0}, {0.2, 30, 0, 0}, {0.4, -30, 0, 0}})
        .Euler(Rig::kLeftArm, {{0, -30, 0, 0}, {0.2, 30, 0, 0}, {0.4, -30, 0, 0}})
        .Euler(Rig::kRightArm, {{0, 30, 0, 0}, {0.2, -30, 0, 0}, {0.4, 30, 0, 0}});
    out.Clip(dir + "Run", trot, "Pet trotting after its owner.");

    ::Clip hop("Action", 0.6, false);
    hop.Position(Rig::kHips, {{0, 0, 0, 0}, {0.3, 0, 0.3, 0}, {0.6, 0, 0, 0}})
        .Euler(Rig::kSpine, {{0, 0, 0, 0}, {0.3, -15, 0, 0}, {0.6, 0, 0, 0}})
        .Euler(Rig::kHead, {{0, 0, 0, 0}, {0.3, -20, 0, 0}, {0.6, 0, 0, 0}});
    out.Clip(dir + "Action", hop, "Pet hopping with joy when it meets its owner.");

    ::Clip look("Look", 1.2, false);
    look.Euler(Rig::kHead, {{0, 0, 0, 0}, {0.3, 0, 35, 0}, {0.8, 0, -35, 0}, {1.2, 0, 0, 0}});
    out.Clip(dir + "Look", look, "Pet looking around while it waits.");

    // Now and then the idle rolls IdlePose; 1 plays the look-around, which puts it back to 0.
    auto roll = [](int max, double at) {
        // The upper bound has to be a possible result, since roll(1, 0.9) must be able to give 1,
        // while roll(0, 0.5) can give nothing but 0. The last argument is a share of the clip: 0.9
        // of the 1.6 s idle is 1.44 s, and 0.5 of the 1.2 s look is 0.6 s.
        return Json{{"type", "AutoRandomValue"},
                    {"valueParameter", "IdlePose"},
                    {"minValue", 0},
                    {"maxValue", max},
                    {"stopValue", -1},
                    {"percentCompleteBeforeCallTrigger", at}};
    };
    Json idleState =
        State("Idle", dir + "Idle",
              {On("Run", {When("Run", "If")}, 0.1), On("Look", {When("IdlePose", "Equals", 1)})});
    idleState["behaviours"] = Json::array({roll(1, 0.9)});
    // The value has to be back at 0 before the clip ends; if it were still 1 on the return to
    // "Idle", the look-around would start again at once.
    Json lookState = State("Look", dir + "Look", {On("Run", {When("Run", "If")}, 0.1), AtEnd("Idle")});
    lookState["behaviours"] = Json::array({roll(0, 0.5)});
    Json params = Json::array({Param("Action", "Trigger"),
                               {{"name", "Run"}, {"type", "Bool"}, {"default", false}},
                               {{"name", "IdlePose"}, {"type", "Int"}, {"default", 0}}});
    // "Action" ends in "Idle" even when the pet should be running. "Run" is a bool and stays set,
    // so the first transition of "Idle" then carries the pet on to "Run".
    Json states = Json::array({idleState, lookState,
                               State("Run", dir + "Run", {On("Idle", {When("Run", "IfNot")}, 0.15)}),
                               State("Action", dir + "Action", {AtEnd("Idle", 0.15)})});
    Json any = Json::array({{{"to", "Action"},
                             {"canTransitionToSelf", false},
                             {"conditions", {When("Action", "If")}},
                             {"duration", 0.1}}});
    // The leg layer comes in while the pet runs and goes out when it stops.
    const Json legs = Json::array({{{"type", "WeightAdjustor"}, {"layerIndexLeg", 1}}});
    // The leg states reuse the idle and run clips and switch on the same bool, with the same blend
    // times as the base layer, so both layers change together.
    Json legIdle = State("LegsIdle", dir + "Idle", {On("LegsRun", {When("Run", "If")}, 0.1)});
    legIdle["behaviours"] = legs;
    Json legRun = State("LegsRun", dir + "Run", {On("LegsIdle", {When("Run", "IfNot")}, 0.15)});
    legRun["behaviours"] = legs;
    // The layer order matters: the weight behaviour addresses the legs as index 1, their place
    // after "Base" at 0. The layer starts at weight 0, so it adds nothing until that behaviour
    // raises it.
    Json doc = {
        {"parameters", params},
        {"layers",
         {{{"name", "Base"}, {"defaultState", "Idle"}, {"states", states}, {"anyStateTransitions", any}},
          {{"name", "Legs"},
           {"weight", 0},
           {"defaultState", "LegsIdle"},
           {"states", Json::array({legIdle, legRun})}}}}};
    out.Controller(AnimationSet::kPetController, doc,
                   "Every pet: \"Run\" while it follows, \"Action\" on meeting, a look around now and then.");
}

} // namespace

// Gives the id without a file ending: "Titan" and "Break" become anim/monsters/Titan/Break, to
// which Files::Clip adds .clip.json. Neither name is checked against the table of sets, and
// neither may be null.
std::string AnimationSet::BrokenClipId(const char* set, const char* slot) {
    return std::string("anim/monsters/") + set + "/" + slot;
}

// Appends 100 files in a fixed order, 88 for monsters, 7 for hostages and 5 for pets, and leaves
// existing entries in place. Calling it twice on the same vector would add them all again.
void AnimationSet::Write(std::vector<GeneratedFile>& files) {
    Files out(files);
    Monsters(out);
    Hostages(out);
    Pets(out);
}
