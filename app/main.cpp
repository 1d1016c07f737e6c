// plushsniper: the game, in a window or headless.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/AutomationDriver.h"
#include "app/CommandLine.h"
#include "app/GameRuntime.h"
#include "app/WindowLoop.h"
#include "app/bot/AutoplayBot.h"
#include "app/bot/AutoplayRun.h"
#include "engine/core/Debug.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ProcessLaunch.h"
#include "game/flow/GameManager.h"
#include "game/flow/states/GameFSM.h"
#include "services/extras/DesktopNotificationService.h"
#include "services/extras/ReminderTimer.h"

namespace {

// The handler only sets this flag, since volatile sig_atomic_t is about all a signal handler may
// portably write. The loops do the stopping: RunHeadless reads it before each tick, the headless
// autoplay asks through a lambda, and the runtime gets its address from SetStopFlag.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}

// Without SA_RESTART, so a run blocked reading automation commands wakes up and ends too.
void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// The reminder timer's run: no content, no window, no game; the schedule only.
int RunDueReminders(const CommandLine& options) {
    namespace N = VantorTeam::Sdk::Services::Notifications;
    std::string notice;
    const engine::AppPaths paths = engine::ResolveAppPaths("plushsniper", options.dataDir, &notice);
    // A notice about the folders is printed and the run goes on.
    if (!notice.empty())
        std::fprintf(stderr, "plushsniper: %s\n", notice.c_str());
    engine::SpawnLauncher launcher;
    N::SystemdUserTimer timer(launcher, OwnBinaryPath(), paths.data);
    const int shown =
        N::ShowDueReminders(paths.data / "reminders.json", launcher, timer, std::chrono::system_clock::now());
    std::printf("reminders shown: %d\n", shown);
    // The exit code is 0 whatever the count, so a run with nothing due is not reported as a
    // failure.
    return 0;
}

// Expects StartGame to have succeeded, as main ensures. Returns 1 when the first loop ends without
// the lobby, be it by the budget, a signal or a quit request. Once the lobby is up it returns 0,
// even if the second loop is cut short.
int RunHeadless(GameRuntime& runtime, const CommandLine& options) {
    // Start-up: tick until the lobby of the saved level is up, then run the asked frames.
    constexpr long kStartupBudget = 60L * 60;
    bool lobby = false;
    for (long i = 0; i < kStartupBudget && !g_stop && !runtime.quitRequested(); ++i) {
        runtime.Tick();
        GameManager* gm = GameManager::Instance();
        // The instance is fetched again after each tick and may still be null. The state id counts
        // only once loading is over; id 0 is the one taken as the lobby.
        if (gm && !gm->IsLevelLoading() && gm->GameStateController().CurrentStateId() == 0) {
            lobby = true;
            break;
        }
    }
    if (!lobby) {
        engine::Debug::Notice("the lobby was not reached within " + std::to_string(kStartupBudget) +
                              " frames");
        return 1;
    }
    GameManager* gm = GameManager::Instance();
    std::printf("lobby: level %d (shown as %d) at frame %ld\n", gm->DataLevel().level,
                gm->DataLevel().displayLevel, runtime.frame());
    // Piped output is normally buffered, so without the flush a reader might see the lobby line
    // only after the asked frames have run.
    std::fflush(stdout);
    // Start-up ticks are not counted: with the lobby reached on tick 200 and 60 frames asked, the
    // game ticks 260 times in all.
    for (long i = 0; i < options.frames && !g_stop && !runtime.quitRequested(); ++i)
        runtime.Tick();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    ParseResult parsed = ParseCommandLine(argc, argv);
    // No options means there is nothing to run: the message goes to stdout with exit code 0,
    // otherwise to stderr with the parser's code.
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << "\n";
        return parsed.exitCode;
    }
    const CommandLine& options = *parsed.options;
    // Installed before the runtime is created, so a signal during a long start-up sets the flag
    // instead of killing the process.
    InstallStopSignals();
    if (options.notifyDue)
        return RunDueReminders(options);

    std::string error;
    auto runtime = GameRuntime::Create(options, error);
    if (!runtime) {
        std::fprintf(stderr, "plushsniper: %s\n", error.c_str());
        return 1;
    }
    runtime->SetStopFlag(&g_stop);
    if (options.validateContent) {
        int faults = runtime->ValidateContent(std::cout);
        std::cout << (faults == 0 ? "content is valid\n" : std::to_string(faults) + " content fault(s)\n");
        return faults == 0 ? 0 : 1;
    }
    if (options.autoplay && options.headless)
        return RunAutoplayHeadless(*runtime, options.levels, std::cout, [] { return g_stop != 0; });
    if (options.autoplay) {
        // The same bot in a window: it plays visibly, the window drawing every frame.
        AutoplayBot bot(*runtime, options.levels, std::cout);
        // The callback holds the bot by reference, so the bot has to outlive this call. Finish
        // comes after the last frame, whatever the exit code.
        const int code = RunWindowed(*runtime, error, nullptr, options.exitAfterFrames,
                                     [&bot] { return bot.BeforeTick(); });
        bot.Finish();
        if (!error.empty())
            engine::Debug::Notice(error);
        return code;
    }
    // Automation commands come from the script file or stdin, in a window or headless.
    std::ifstream script;
    // Null means no commands were asked for. A script wins over stdin when both options are given,
    // and its stream lives in main's scope so that it outlasts the run.
    std::istream* commands = nullptr;
    if (options.script) {
        script.open(*options.script);
        if (!script) {
            engine::Debug::Notice("cannot read the script " + options.script->string());
            return 1;
        }
        commands = &script;
    } else if (options.automation) {
        commands = &std::cin;
    }
    if (!options.headless) {
        // Without commands std::cin only fills the field; the null pointer passed below is what
        // tells the window there is no automation.
        const WindowAutomation automation{commands ? *commands : std::cin, std::cout};
        const int code =
            RunWindowed(*runtime, error, commands ? &automation : nullptr, options.exitAfterFrames);
        if (!error.empty())
            engine::Debug::Notice(error);
        return code;
    }
    // The headless paths below tick the runtime themselves, so the game has to be started first.
    if (!runtime->StartGame(error)) {
        engine::Debug::Notice(error);
        return 1;
    }
    if (commands)
        return AutomationDriver(*runtime).Run(*commands, std::cout);
    return RunHeadless(*runtime, options);
}
