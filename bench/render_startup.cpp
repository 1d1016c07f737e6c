// Start-up of a window run of the game, from exec to the first frame presented, and the peak
// memory of that run. Needs a display; under Xvfb on llvmpipe:
//   LP_NUM_THREADS=$(nproc) xvfb-run -a -s "-screen 0 1280x1024x24" ./render_startup [runs] [frames]
// Each run starts plushsniper with a fresh data folder and --exit-after-frames, times the
// "first frame presented" line on its stderr, and reads the child's peak RSS from wait4.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The defaults describe a run that failed: a negative firstFrameMs means the marker line was not
// seen, and exitCode -1 means the child never started or did not exit normally. main() stops on
// either, so neither value reaches a median.
struct Run {
    double firstFrameMs = -1;
    double totalMs = 0;
    double peakRssMiB = 0;
    int exitCode = -1;
};

Run RunOnce(const std::string& game, const std::string& dataDir, long frames) {
    Run result;
    int pipeFd[2];
    if (pipe(pipeFd) != 0)
        return result;
    const std::string framesArg = std::to_string(frames);
    // Taken before fork(), so both times include the cost of fork and exec.
    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFd[1], STDERR_FILENO);
        close(pipeFd[0]);
        close(pipeFd[1]);
        execl(game.c_str(), game.c_str(), "--data-dir", dataDir.c_str(), "--exit-after-frames",
              framesArg.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl() fails. _exit() leaves out the stdio flush and exit handlers
        // copied from the parent, and the non-zero status makes main() give up.
        _exit(127);
    }
    // The parent must drop its own write end: while any writer is open, read() never reports end
    // of file and the loop below would not finish.
    close(pipeFd[1]);
    if (pid < 0) {
        close(pipeFd[0]);
        return result;
    }
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFd[0], buffer, sizeof(buffer))) > 0) {
        text.append(buffer, static_cast<size_t>(n));
        // The search runs over the text collected so far rather than the last buffer, since the
        // line may be split between two reads. The test for a negative value keeps the first time
        // once it is set.
        if (result.firstFrameMs < 0 && text.find("first frame presented") != std::string::npos)
            result.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    close(pipeFd[0]);
    int status = 0;
    rusage ru{};
    // Reading to end of file comes first, so the child cannot block on a full pipe while the
    // parent waits for it. wait4() gives the usage of this one child, so an earlier run's peak
    // does not carry over.
    wait4(pid, &status, 0, &ru);
    result.totalMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    // Linux gives ru_maxrss in KiB: 204800 becomes 200 MiB.
    result.peakRssMiB = static_cast<double>(ru.ru_maxrss) / 1024.0;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (result.exitCode != 0 || result.firstFrameMs < 0)
        std::fprintf(stderr, "run failed (exit %d):\n%s\n", result.exitCode, text.c_str());
    return result;
}

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper middle
// value: {1, 2, 3, 4} gives 3.
double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // atoi() turns text that is not a number into 0, which the clamp raises to one run, so the
    // medians have at least one sample.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const long frames = argc > 2 ? std::max(1L, std::atol(argv[2])) : 120;
    const std::string game = PLUSH_GAME_BINARY;
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "render_startup: no DISPLAY (run it under xvfb-run)\n");
        return 2;
    }
    std::vector<double> first, total, rss;
    for (int i = 0; i < runs; ++i) {
        // mkdtemp() writes the final name into this array and returns a pointer to it, so it must
        // be writable and is made afresh for each run.
        char pattern[] = "/tmp/plush-startup-XXXXXX";
        const char* dir = mkdtemp(pattern);
        if (!dir) {
            std::perror("mkdtemp");
            return 1;
        }
        const Run r = RunOnce(game, dir, frames);
        std::error_code ec;
        // The folder goes before the result is checked, so a failed run is cleaned up too. With
        // ec, a file system error does not throw and end the benchmark.
        std::filesystem::remove_all(dir, ec);
        if (r.exitCode != 0 || r.firstFrameMs < 0)
            return 1;
        first.push_back(r.firstFrameMs);
        total.push_back(r.totalMs);
        rss.push_back(r.peakRssMiB);
        std::printf("run %d: first frame %.1f ms, %ld frames and exit %.1f ms, peak RSS %.1f MiB\n", i + 1,
                    r.firstFrameMs, frames, r.totalMs, r.peakRssMiB);
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("median of %d: exec to first frame %.1f ms, run of %ld frames %.1f ms, peak RSS %.1f MiB "
                "(cores %u, LP_NUM_THREADS %s)\n",
                runs, Median(first), frames, Median(total), Median(rss), std::thread::hardware_concurrency(),
                threads ? threads : "unset");
    return 0;
}
