/*
 * Declares the accepted options, lets CLI11 write flags and numbers straight into a CommandLine,
 * and turns the outcome into a ParseResult. The caller gets either filled options or a text with
 * an exit code; nothing is printed here and the process is not ended. Folder and script names pass
 * through local strings first, so an option left out stays an unset optional.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    CommandLine o;
    CLI::App app{"Plush Sniper: aim, scope up, fire on release.", "plushsniper"};
    std::string dataDir, contentDir, script;
    app.set_version_flag("--version", std::string("plushsniper ") + PLUSH_VERSION,
                         "Print the version and exit");
    app.add_flag("--headless", o.headless, "Run without a window or audio device, ticking at a fixed 1/60 s");
    // An empty folder name is a slip (an unset variable in a script), never a wish for the
    // standard folders: the saves it would touch are someone else's.
    const auto notEmpty = CLI::Validator(
        [](std::string& value) {
            // CLI11 takes an empty result as "accepted" and any other text as the error, so an
            // empty folder name ends in exit code 2.
            return value.empty() ? std::string("the folder name is empty") : std::string();
        },
        "FOLDER");
    app.add_option("--data-dir", dataDir, "Keep saves, settings and logs in this folder")->check(notEmpty);
    app.add_option("--content-dir", contentDir, "Read game content from this folder")->check(notEmpty);
    app.add_option("--seed", o.seed, "Seed of the random generator, so a run replays exactly");
    app.add_flag("--verbose", o.verbose, "Keep the game's diagnostic log on");
    app.add_flag("--validate-content", o.validateContent, "Check every content file and report faults");
    app.add_flag("--autoplay", o.autoplay, "Let the bot play");
    app.add_flag("--offline", o.offline, "Run without network: no analytics sent, no remote values fetched");
    app.add_flag("--reset-settings", o.resetSettings, "Put the desktop settings back to their defaults");
    app.add_flag("--windowed", o.windowed, "Start in a window even if the settings say full screen");
    app.add_flag("--notify-due", o.notifyDue,
                 "Show the reminders that are due as desktop notifications and exit");
    app.add_option("--levels", o.levels, "Levels the bot plays")->check(CLI::Range(1, 100000));
    app.add_flag("--automation", o.automation, "Read JSON commands on stdin, answer on stdout");
    app.add_option("--script", script, "Run automation commands from a file");
    // The range starts at -1 so that the default can also be written out, and 0 is allowed.
    app.add_option("--frames", o.frames, "Headless: frames to run after start-up")
        ->check(CLI::Range(-1L, 1L << 40));
    // Here the range starts at 1, so the default of -1 is reached only by leaving the option out.
    app.add_option("--exit-after-frames", o.exitAfterFrames, "Window: quit after this many frames are shown")
        ->check(CLI::Range(1L, 1L << 40));
    // Help and version requests are thrown too, and both types derive from ParseError. Their
    // handlers must stand before the general one, or --help would end with code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, 0, app.help()};
    } catch (const CLI::CallForVersion& e) {
        return {std::nullopt, 0, e.what()};
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, 2, std::string(e.what()) + "\nRun with --help for the options."};
    }
    if (!dataDir.empty())
        o.dataDir = dataDir;
    if (!contentDir.empty())
        o.contentDir = contentDir;
    if (!script.empty())
        o.script = script;
    return {o, 0, {}};
}
