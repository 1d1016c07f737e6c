#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments while it writes, and checks every save.

Each worker keeps one data folder across its trials, as a player's save lives through many
crashes. A trial starts the game headless under the automation driver, buys paid upgrades in
the lobby as fast as the driver answers (each answer means the purchase was acknowledged), and
is killed at a random moment, often in the middle of a purchase. Then the save is checked:
  - the database passes SQLite's integrity check;
  - no acknowledged purchase is lost (the upgrade level is at least the last one answered);
  - coins, price and level agree: a purchase is all or nothing (the stored state is the last
    acknowledged one, or exactly one purchase further).
Prints one line per failure and a summary; exits 1 when anything failed.
"""
import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

UPGRADE = "Game/UI/UiMainLobby/BtnDamageUp"
KEYS = ["GOLD", "DAMAGE_UP_LEVEL", "DAMAGE_UP_COIN"]
START_GOLD = 1_000_000_000


def read_state(db_path):
    db = sqlite3.connect(f"file:{db_path}?mode=ro", uri=True)
    try:
        check = db.execute("PRAGMA integrity_check").fetchone()[0]
        rows = dict(db.execute("SELECT key, value FROM prefs WHERE key IN (?,?,?)", KEYS).fetchall())
    finally:
        db.close()
    return check, (rows.get("GOLD", 0), rows.get("DAMAGE_UP_LEVEL", 0), rows.get("DAMAGE_UP_COIN", 50))


def prime(data_dir, binary, content):
    """A save with coins for many purchases (written while no game runs)."""
    if not os.path.exists(os.path.join(data_dir, "prefs.db")):
        subprocess.run([binary, "--headless", "--data-dir", data_dir] + content,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False, timeout=120)
    db = sqlite3.connect(os.path.join(data_dir, "prefs.db"))
    db.executemany("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, 0, ?)",
                   [("GOLD", START_GOLD), ("DAMAGE_UP_LEVEL", 0), ("DAMAGE_UP_COIN", 50)])
    db.commit()
    db.close()


def trial(rng, data_dir, binary, content):
    """One run killed at a random moment; returns (acknowledged purchases, failures)."""
    db_path = os.path.join(data_dir, "prefs.db")
    _, before = read_state(db_path)
    if before[0] < 10_000_000 or before[2] > 5_000_000:
        prime(data_dir, binary, content)
        _, before = read_state(db_path)
    game = subprocess.Popen([binary, "--headless", "--automation", "--data-dir", data_dir,
                             "--seed", str(rng.randrange(1 << 30))] + content,
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True, bufsize=1)
    acknowledged = [before]

    def ask(command):
        game.stdin.write(json.dumps(command) + "\n")
        game.stdin.flush()
        line = game.stdout.readline()
        if not line:
            raise EOFError
        return json.loads(line)

    killer = threading.Timer(0, lambda: None)
    try:
        ask({"cmd": "step", "frames": 400})  # past the start-up cover
        killer = threading.Timer(rng.uniform(0.0, 1.5), lambda: game.send_signal(signal.SIGKILL))
        killer.start()
        while True:
            if not ask({"cmd": "click", "path": UPGRADE}).get("ok"):
                break
            prefs = ask({"cmd": "prefs", "keys": KEYS})["prefs"]
            acknowledged.append(tuple(prefs.get(k) for k in KEYS))
    except (EOFError, BrokenPipeError, OSError, ValueError):
        pass
    killer.cancel()
    game.kill()
    game.wait()
    failures = []
    check, after = read_state(db_path)
    if check != "ok":
        failures.append(f"integrity check: {check}")
    last = acknowledged[-1]
    if after[1] < last[1]:
        failures.append(f"acknowledged purchase lost: level {after[1]} after {last[1]} was answered")
    elif after[1] == last[1] and after != last:
        failures.append(f"half a purchase: stored {after}, last answered {last}")
    elif after[1] == last[1] + 1 and after[0] != last[0] - last[2]:
        failures.append(f"half a purchase: stored {after} after {last}")
    elif after[1] > last[1] + 1:
        failures.append(f"stored {after} is more than one purchase past {last}")
    return len(acknowledged) - 1, failures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--content-dir")
    parser.add_argument("--trials", type=int, default=1000)
    parser.add_argument("--workers", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    content = ["--content-dir", args.content_dir] if args.content_dir else []
    lock = threading.Lock()
    totals = {"trials": 0, "purchases": 0, "failures": 0}
    started = time.time()

    def worker(index, count):
        rng = random.Random(args.seed * 1000 + index)
        with tempfile.TemporaryDirectory(prefix="kill9-") as data_dir:
            prime(data_dir, args.binary, content)
            for _ in range(count):
                purchases, failures = trial(rng, data_dir, args.binary, content)
                with lock:
                    totals["trials"] += 1
                    totals["purchases"] += purchases
                    totals["failures"] += len(failures)
                    for f in failures:
                        print(f"trial {totals['trials']}: {f}", flush=True)

    per = [args.trials // args.workers + (1 if i < args.trials % args.workers else 0) for i in range(args.workers)]
    threads = [threading.Thread(target=worker, args=(i, n)) for i, n in enumerate(per) if n > 0]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    print(f"{totals['trials']} kills, {totals['purchases']} acknowledged purchases, "
          f"{totals['failures']} failures, {time.time() - started:.0f} s")
    return 1 if totals["failures"] else 0


if __name__ == "__main__":
    sys.exit(main())
