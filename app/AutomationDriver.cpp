/*
 * Reads commands one per line, runs each against the live game and writes one line of JSON back.
 * Run passes lines to Handle, which parses them and gives the name and body to Dispatch; Dispatch
 * picks the method and turns standard exceptions into error answers. Step is the command that
 * ticks the runtime, so a caller alternates actions with steps to let the game react. The `quit_`
 * flag, raised by "quit" or by a frame hook that returns false, ends both Step's loop and Run's.
 */
#include "app/AutomationDriver.h"

#include <cmath>

#include "app/AdsCommand.h"
#include "app/AimCommand.h"
#include "app/AnalyticsCommand.h"
#include "app/AutomationLine.h"
#include "app/GameRuntime.h"
#include "app/OpenCommand.h"
#include "app/SceneObjects.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ScenePath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/ScreenshotPath.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LoadingStartManager.h"
#include "game/flow/states/GameFSM.h"
#include "game/ui/UiController.h"

using nlohmann::json;

namespace {

json Fail(std::string error) {
    return {{"ok", false}, {"error", std::move(error)}};
}

// Frames asked for in one step are bounded so a typo cannot hang a run for hours.
constexpr long kMaxStepFrames = 60L * 60 * 60;

// The numbers must match the ids that CurrentStateId() gives; a state added there without a case
// here is reported as "NONE".
const char* StateName(int id) {
    switch (id) {
    case 0:
        return "LOBBY";
    case 1:
        return "REVIVE";
    case 2:
        return "IN_GAME";
    case 3:
        return "END_GAME";
    default:
        return "NONE";
    }
}

const char* ResultName(LevelResult r) {
    switch (r) {
    case LevelResult::Win:
        return "Win";
    case LevelResult::Lose:
        return "Lose";
    default:
        return "NotDecided";
    }
}

// Returns false both for a missing key and for a value that is not a string, and then leaves `out`
// as it was.
bool GetString(const json& c, const char* key, std::string& out) {
    auto it = c.find(key);
    if (it == c.end() || !it->is_string())
        return false;
    out = it->get<std::string>();
    return true;
}

} // namespace

std::string AutomationDriver::Handle(std::string_view line) {
    std::string error;
    auto command = ParseAutomationLine(line, error);
    // A line that can't be parsed never reaches Dispatch; the parser's error becomes the answer.
    const json answer = command ? Dispatch(command->name, command->body) : Fail(std::move(error));
    // An indent of -1 keeps the answer on a single line, which the one-line-per-answer exchange
    // needs. The replace handler swaps invalid UTF-8 for a substitute character; the default would
    // throw here, outside Dispatch's try block.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

json AutomationDriver::Dispatch(const std::string& cmd, const json& c) {
    // Catches what a command throws, so one bad command doesn't end the run. Work done before the
    // throw is not undone.
    try {
        if (cmd == "step")
            return Step(c);
        if (cmd == "state")
            return State();
        if (cmd == "prefs")
            return Prefs(c);
        if (cmd == "clock")
            return Clock(c);
        if (cmd == "get")
            return Get(c);
        if (cmd == "set")
            return Set(c);
        if (cmd == "find")
            return Find(c);
        if (cmd == "quit") {
            // Only raises the flag, so this answer is still written before Run's loop ends.
            quit_ = true;
            return {{"ok", true}};
        }
        if (cmd == "click")
            return Click(c);
        if (cmd == "pointer")
            return Pointer(c);
        if (cmd == "screenshot")
            return Screenshot(c);
        if (cmd == "aim")
            return AimCommand(c);
        if (cmd == "focus") {
            // The window losing and regaining focus: the desktop's background and return.
            auto it = c.find("focused");
            if (it == c.end() || !it->is_boolean())
                return Fail("focus needs \"focused\": true or false");
            engine::Engine::Current().SetApplicationFocused(it->get<bool>());
            // The state is read back from the engine instead of repeating the request.
            return {{"ok", true}, {"focused", engine::Engine::Current().applicationFocused()}};
        }
        if (cmd == "ads") {
            if (auto* network = runtime_.adNetwork())
                return AdsCommand(*network, c);
            return Fail("no ad network in this run");
        }
        if (cmd == "analytics")
            return AnalyticsCommand(runtime_.eventUploader(), c);
        if (cmd == "open")
            return OpenCommand(c);
        return Fail("unknown command \"" + cmd + "\"");
    } catch (const std::exception& e) {
        return Fail(std::string("command failed: ") + e.what());
    }
}

json AutomationDriver::Screenshot(const json& c) {
    // The callback is empty when the run has no window to capture.
    if (!screenshot_)
        return Fail("no window: screenshot needs a window run");
    std::string requested;
    std::string error;
    // With no name given, the stamped callback chooses the path itself, and an empty path means it
    // failed. Without that callback the code falls through to the error asking for "file".
    if (!c.contains("file") && !c.contains("path") && stampedScreenshot_) {
        const std::string path = stampedScreenshot_(&error);
        if (path.empty())
            return Fail(error);
        return {{"ok", true}, {"path", path}};
    }
    // "file" is tried first; "path" is used only when "file" is missing or not a string.
    if (!GetString(c, "file", requested) && !GetString(c, "path", requested))
        return Fail("screenshot needs \"file\": a .png path");
    // An empty result is a refusal, with the reason in `error`. The answer gives the resolved
    // path, which may differ from the one requested.
    const auto file = engine::ScreenshotPath::Resolve(screenshotFolder_, requested, error);
    if (file.empty())
        return Fail(error);
    if (!screenshot_(file.string(), &error))
        return Fail(error);
    return {{"ok", true}, {"path", file.string()}};
}

// Without a length it runs one frame. "frames" wins when both it and "seconds" are given.
json AutomationDriver::Step(const json& c) {
    long frames = 1;
    if (auto it = c.find("frames"); it != c.end()) {
        if (!it->is_number_integer())
            return Fail("\"frames\" must be an integer");
        frames = it->get<long>();
    } else if (auto s = c.find("seconds"); s != c.end()) {
        if (!s->is_number() || !std::isfinite(s->get<double>()))
            return Fail("\"seconds\" must be a number");
        // Counts 60 frames to a second and rounds to the nearest: 0.5 gives 30, 0.01 gives 0.6 and
        // so 1, and 0.005 gives 0.3 and so no frame at all.
        frames = std::lround(s->get<double>() * 60.0);
    }
    // The upper limit is 216000 frames, an hour at 60 a second. Zero is allowed and just reports
    // the current frame; negative seconds that round to a frame or more are refused here as well.
    if (frames < 0 || frames > kMaxStepFrames)
        return Fail("frames must be between 0 and " + std::to_string(kMaxStepFrames));
    // Both quit signs are checked before each tick, so a step can end early and still answer ok.
    // The returned frame number shows how far it got.
    for (long i = 0; i < frames && !runtime_.quitRequested() && !quit_; ++i) {
        runtime_.Tick();
        // Runs after the tick, so the hook sees the finished frame.
        if (frameHook_ && !frameHook_())
            quit_ = true;
    }
    return {{"ok", true}, {"frame", engine::Time::frameCount()}};
}

json AutomationDriver::State() {
    GameManager* gm = GameManager::Instance();
    json s = {{"ok", true}};
    // Before the game manager exists, only this short set of fields can be answered; a reader must
    // not expect "level" or "coins" yet.
    if (!gm) {
        s.update({{"state", "NONE"}, {"loading", false}, {"screens", json::array()}, {"advert", nullptr}});
        return s;
    }
    // The level manager and player data can each be null, so the fields taken from them fall back
    // to "NotDecided" or 0.
    LevelManager* lm = gm->CurrentLevelManager();
    PlayerDataManager* data = gm->PlayerDataManager();
    const DataLevel& record = gm->DataLevel();
    s["state"] = StateName(gm->GameStateController().CurrentStateId());
    s["level"] = record.level;
    s["displayLevel"] = record.displayLevel;
    s["levelType"] = ToString(record.levelType);
    s["result"] = lm ? ResultName(lm->Result) : "NotDecided";
    s["enemies"] = lm ? lm->EnemyAmount : 0;
    s["hostages"] = lm ? lm->HostageAmount : 0;
    s["timeLeft"] = gm->displayedTime();
    s["coins"] = data ? data->GetGold() : 0;
    s["keys"] = data ? data->GetKey() : 0;
    s["timeScale"] = engine::Time::timeScale();
    s["loading"] = gm->IsLevelLoading();
    // The music track playing now, by asset id ("" when none).
    std::string music;
    if (SoundManager* sound = SoundManager::Instance())
        if (engine::AudioSource* source = sound->bgMusic.get(); source && source->isPlaying())
            music = source->clip.id();
    s["music"] = music;
    json screens = json::array();
    if (UiController* ui = gm->UiController())
        for (auto& name : ui->ShownScreenNames())
            screens.push_back(name);
    // The search is made once, on the first call that finds a game manager. Its outcome is kept
    // even when nothing was found, so frequent polling doesn't repeat the search.
    if (!splashLooked_) {
        splashLooked_ = true;
        splash_ = FirstComponent<LoadingStartManager>();
    }
    if (splash_ && splash_->IsCovering())
        screens.push_back(splash_->gameObject().name);
    s["screens"] = screens;
    // The explicit json(nullptr) gives both branches of the conditional the same type.
    s["advert"] = runtime_.adNetwork() ? AdvertOnScreen(*runtime_.adNetwork()) : json(nullptr);
    AddCombatState(s);
    return s;
}

json AutomationDriver::Prefs(const json& c) {
    // Starts as an object so that no match is answered as {} and not null.
    json out = json::object();
    auto entries = engine::Application::prefs().All();
    auto wanted = c.find("keys");
    if (wanted != c.end() && !wanted->is_array())
        return Fail("\"keys\" must be an array of strings");
    // Visiting the variant stores each value under its own type, so a number stays a number and a
    // string stays a string.
    auto add = [&](const engine::Prefs::Entry& e) { std::visit([&](auto&& v) { out[e.key] = v; }, e.value); };
    for (const auto& e : entries) {
        if (wanted == c.end()) {
            add(e);
            continue;
        }
        // Wanted keys that aren't strings are passed over, and keys with no entry are simply
        // absent from the answer. A repeated key writes the same member again.
        for (const auto& k : *wanted)
            if (k.is_string() && k.get<std::string>() == e.key)
                add(e);
    }
    return {{"ok", true}, {"prefs", out}};
}

json AutomationDriver::Clock(const json& c) {
    auto it = c.find("advance");
    if (it == c.end() || !it->is_number() || !std::isfinite(it->get<double>()))
        return Fail("\"advance\" must be a number of seconds");
    const double seconds = it->get<double>();
    // Allows 100 years of 365 days either way, 3,153,600,000 seconds, which fits even a 64-bit
    // count of nanoseconds in the cast below. A negative value moves the clock back.
    if (std::fabs(seconds) > 100.0 * 365 * 24 * 3600)
        return Fail("\"advance\" is out of range");
    auto& clock = engine::Application::clock();
    clock.Advance(
        std::chrono::duration_cast<engine::Clock::Duration>(std::chrono::duration<double>(seconds)));
    return {{"ok", true}, {"now", engine::Clock::FormatLocal(clock.Now())}};
}

// Shared by Get and Set, which put their own name in front of the error: "get " plus "needs ..."
// or "failed: ...". A null result comes with `error` set.
engine::Component* AutomationDriver::Target(const json& c, std::string& field, std::string& error) {
    std::string path, component;
    if (!GetString(c, "path", path) || !GetString(c, "component", component) ||
        !GetString(c, "field", field)) {
        error = "needs \"path\", \"component\" and \"field\"";
        return nullptr;
    }
    engine::GameObject* go = engine::FindByScenePath(path);
    if (!go) {
        error = "failed: no object at " + path;
        return nullptr;
    }
    engine::Component* comp = runtime_.FindComponent(*go, component);
    if (!comp)
        error = "failed: no " + component + " on " + path;
    return comp;
}

json AutomationDriver::Get(const json& c) {
    std::string field, error;
    engine::Component* comp = Target(c, field, error);
    if (!comp)
        return Fail("get " + error);
    json value;
    if (!runtime_.GetField(*comp, field, value, error))
        return Fail(error);
    return {{"ok", true}, {"value", value}};
}

json AutomationDriver::Set(const json& c) {
    std::string field, error;
    // Without "value" Target is not called and `error` stays empty, which is how the next lines
    // pick the message. A component here therefore proves that "value" exists, as the const lookup
    // in c["value"] requires. An explicit null counts as a value.
    engine::Component* comp = c.contains("value") ? Target(c, field, error) : nullptr;
    if (!comp)
        return Fail("set " + (error.empty() ? std::string("needs a \"value\"") : error));
    if (!runtime_.SetField(*comp, field, c["value"], error))
        return Fail(error);
    return {{"ok", true}};
}

json AutomationDriver::Click(const json& c) {
    std::string path;
    if (!GetString(c, "path", path))
        return Fail("click needs \"path\"");
    engine::EventSystem* events = runtime_.events();
    if (!events)
        return Fail("no event system");
    std::string error;
    if (!events->Click(path, &error))
        return Fail(error.empty() ? "the click did not land" : error);
    return {{"ok", true}};
}

json AutomationDriver::Pointer(const json& c) {
    std::string phase;
    auto x = c.find("x"), y = c.find("y");
    // x and y are compared with end() before they are dereferenced, so the order of these tests
    // matters.
    if (!GetString(c, "phase", phase) || x == c.end() || y == c.end() || !x->is_number() || !y->is_number())
        return Fail("pointer needs \"phase\" (down, move, up), \"x\" and \"y\"");
    // Left unset because each branch below either assigns it or returns.
    engine::PointerPhase p;
    if (phase == "down")
        p = engine::PointerPhase::Down;
    else if (phase == "move")
        p = engine::PointerPhase::Move;
    else if (phase == "up")
        p = engine::PointerPhase::Up;
    else
        return Fail("phase must be down, move or up");
    const double px = x->get<double>(), py = y->get<double>();
    // Checked before any event is sent, so a refused command leaves the pointer where it was.
    if (!std::isfinite(px) || !std::isfinite(py))
        return Fail("x and y must be finite");
    engine::EventSystem* events = runtime_.events();
    if (!events)
        return Fail("no event system");
    events->Pointer(p, {static_cast<float>(px), static_cast<float>(py)});
    return {{"ok", true}};
}

json AutomationDriver::Find(const json& c) {
    std::string path, component;
    const bool byPath = GetString(c, "path", path);
    const bool byComponent = GetString(c, "component", component);
    if (!byPath && !byComponent)
        return Fail("find needs \"path\" or \"component\"");
    json objects = json::array();
    auto describe = [&](engine::GameObject& go) {
        json names = json::array();
        for (engine::Component* comp : go.components())
            names.push_back(runtime_.ComponentName(*comp));
        objects.push_back(
            {{"path", engine::ScenePathOf(go)}, {"active", go.activeInHierarchy()}, {"components", names}});
    };
    // When both are given, the path alone decides and the component is ignored. No match answers
    // ok with an empty list, so "find" can test whether something exists.
    if (byPath) {
        if (engine::GameObject* go = engine::FindByScenePath(path))
            describe(*go);
    } else {
        for (engine::GameObject* go : AllObjects())
            if (runtime_.FindComponent(*go, component))
                describe(*go);
    }
    return {{"ok", true}, {"objects", objects}};
}

int AutomationDriver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // The quit signs are tested before getline, so after "quit" the loop ends without waiting for
    // another line.
    while (!quit_ && !runtime_.quitRequested() && std::getline(in, line)) {
        // Input with CRLF line ends keeps the carriage return after getline, so it is cut off
        // before parsing.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank lines get no answer; a caller that pairs answers with lines must not count them.
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        out << Handle(line) << '\n';
        // A caller on a pipe waits for this answer before sending the next command, so it can't be
        // left in the buffer.
        out.flush();
    }
    // Failed commands don't change the result; they show only in their answers.
    return 0;
}
