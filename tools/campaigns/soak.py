#!/usr/bin/env python3
"""Plays many levels with the bot in one headless run and samples the game's memory.

Runs `plushsniper --headless --autoplay --levels N` in a fresh data folder, reads the resident
memory of the process (VmRSS) once a second, and relates it to the levels played so far (one
line per level on the game's output). With the sanitizer build, a leak at exit fails the run.
Prints the peak memory over the first and the last tenth of the levels, the bot's summary, the
exit code, and exits 1 when the run failed or memory grew by more than the allowed share.
"""
import argparse
import subprocess
import sys
import tempfile
import threading
import time


def rss_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--levels", type=int, default=500)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--content-dir")
    parser.add_argument("--max-growth", type=float, default=0.15, help="allowed growth of the peak, as a share")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="soak-") as data:
        command = [args.binary, "--headless", "--autoplay", "--levels", str(args.levels), "--seed", str(args.seed),
                   "--data-dir", data]
        if args.content_dir:
            command += ["--content-dir", args.content_dir]
        started = time.time()
        game = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        levels = [0]
        lines = []
        samples = []  # (levels played, KiB)

        def read():
            for line in game.stdout:
                lines.append(line.rstrip("\n"))
                if line.startswith("level "):
                    levels[0] += 1

        reader = threading.Thread(target=read)
        reader.start()
        while game.poll() is None:
            samples.append((levels[0], rss_kib(game.pid)))
            time.sleep(1)
        reader.join()
        err = game.stderr.read()
        tenth = max(1, args.levels // 10)
        early = max((k for n, k in samples if n < tenth), default=0)
        late = max((k for n, k in samples if n >= args.levels - tenth), default=0)
        summary = lines[-1] if lines else "(no output)"
        print(f"{levels[0]} levels in {time.time() - started:.0f} s; exit {game.returncode}; {summary}")
        print(f"peak memory over the first {tenth} levels: {early / 1024:.1f} MiB; "
              f"over the last {tenth}: {late / 1024:.1f} MiB")
        leaked = "LeakSanitizer" in err
        if leaked:
            print(err[err.index("LeakSanitizer"):][:2000])
        grew = early > 0 and late > early * (1 + args.max_growth)
        if game.returncode != 0 or leaked or grew or levels[0] < args.levels:
            print("soak failed" + (": memory grew" if grew else ""))
            return 1
        return 0


if __name__ == "__main__":
    sys.exit(main())
