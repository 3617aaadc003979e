#!/usr/bin/python3
"""Kills a game that is winning levels, again and again, and holds its save to being whole.

A real tanyora-sim plays from the level its save holds, through the title, the level map and level
after level (every ordinary board solved row by row, every bonus round passed), printing its state
after every command. At a random moment it is killed with SIGKILL. Then the save must be exactly
what the game writes ("[score]" and a whole "highscore" from 1 to 86, nothing else), it must be
within one level of the level the last print showed (the keeper writes every frame; the one
command after that print may win one more level), the folder may hold at most the one temporary
file the killed save was writing, and the next run must start on it. After the
last level the save is set back to level 1 and the game goes on.

usage: tests/kill/kill.py SIM [--kills N] [--seed S] [--longest SECONDS]
"""
import argparse
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
QUESTIONS = {q["level"]: q for q in json.load(open(os.path.join(ROOT, "content", "questions.json"), encoding="utf-8"))}
BONUS = {b["level"]: b for b in json.load(open(os.path.join(ROOT, "content", "bonus.json"), encoding="utf-8"))}
PLAY, CONTINUE_MAP, CONTINUE_MSG, MENU_MAIN = (200, 520), (180, 385), (180, 320), (180, 250)
START, BADGE = (180, 84), (200, 96)
LAST = 85


def script_from(level):
    """The commands that play from the title through every level from `level` on, a print after each."""
    cmds = ["frames 40", "tap %d %d" % PLAY, "frames 10", "tap %d %d" % CONTINUE_MAP]
    for lv in range(level, LAST + 1):
        if lv % 5 == 0:
            cmds += ["frames 5", "tap %d %d" % START, "frames 95"]
            for q in BONUS[lv]["questions"]:
                cmds += ["type " + q["tiers"][0]["variants"][0], "submit"]
            cmds += ["submit", "frames 245", "tap %d %d" % BADGE]
        else:
            cmds.append("frames 185")
            for row in QUESTIONS[lv]["rows"]:
                cmds += ["type " + row["text"], "submit", "frames 100"]
            cmds.append("frames 85")
        # Leaving the play screen may bring an interstitial (the cap lets one in two minutes through).
        cmds.append("ad skip")
        cmds += ["frames 10", "tap %d %d" % CONTINUE_MSG]
        if lv + 1 > 20:
            cmds += ["frames 10", "tap %d %d" % MENU_MAIN]
    lines = []
    for c in cmds:
        lines += [c, "print state"]
    return "\n".join(lines) + "\n"


def read_save(path):
    """The saved level, or None when there is no file; raises ValueError for a file the game did not write."""
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        data = f.read()
    text = data.decode("ascii")  # UnicodeDecodeError is a ValueError
    if text == "":
        return 0  # created, not yet written: only on a first start
    head, sep, value = text.partition("highscore=")
    if head != "[score]\n" or not sep or not value.endswith("\n") or not value[:-1].isdigit():
        raise ValueError("not the game's file: %r" % data[:200])
    level = int(value[:-1])
    if not 1 <= level <= LAST + 1:
        raise ValueError("level %d out of range" % level)
    return level


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("sim")
    ap.add_argument("--kills", type=int, default=25)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--longest", type=float, default=0.4, help="the latest kill, in seconds after the start")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    data = tempfile.mkdtemp(prefix="tanyora-kill-")
    save = os.path.join(data, "xyz.ini")
    history = []  # one line per run, printed when something breaks

    def fail(msg):
        print("kill test (seed %d): %s" % (args.seed, msg), file=sys.stderr)
        for h in history[-10:]:
            print("  " + h, file=sys.stderr)
        sys.exit(1)

    kills = wins = 0
    while kills < args.kills:
        try:
            start = read_save(save)
        except ValueError as e:
            fail("the save is corrupt: %s" % e)
        fresh = start is None or start == 0
        level = 1 if fresh else start
        if level > LAST:  # every level done: back to the first, as a player might
            with open(save, "w") as f:
                f.write("[score]\nhighscore=1\n")
            level = 1
        script = script_from(level)
        delay = rng.uniform(0, args.longest)
        proc = subprocess.Popen([args.sim, "--data-dir", data], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)
        printed = []
        reader = threading.Thread(target=lambda: printed.extend(proc.stdout))
        reader.start()
        # The script goes in whole and at once; the game reads it as it plays.
        def write():
            try:
                proc.stdin.write(script)
                proc.stdin.close()
            except OSError:
                pass  # killed before it read it all
        writer = threading.Thread(target=write)
        writer.daemon = True
        writer.start()
        time.sleep(delay)
        killed = proc.poll() is None
        if killed:
            os.kill(proc.pid, signal.SIGKILL)
            kills += 1
        proc.wait()
        reader.join()
        err = proc.stderr.read()
        states = []
        for line in printed:
            try:
                states.append(json.loads(line))
            except ValueError:
                if line.endswith("\n"):
                    fail("a print that is not JSON: %r" % line[:200])
                # the last line, cut by the kill
        try:
            saved = read_save(save)
        except ValueError as e:
            fail("the save is corrupt after a kill %.3f s in: %s" % (delay, e))
        # A killed save leaves at most its own temporary file, which the next save removes.
        temporaries = [n for n in os.listdir(data) if n != "xyz.ini"]
        if len(temporaries) > 1 or any(not n.startswith("xyz.ini.tmp-") for n in temporaries):
            fail("the data folder holds %s beside the save: leftovers pile up" % temporaries)
        reached = states[-1]["skor"] if states else level
        history.append("run from level %d, %s after %.3f s: %d prints, last skor %s, saved %s" % (
            level, "killed" if killed else "ended", delay, len(states), reached, saved))
        if not killed and proc.returncode != 0:
            fail("tanyora-sim exited with %d: %s" % (proc.returncode, err.strip()))
        if err.strip():
            fail("tanyora-sim complained: %s" % err.strip())
        if states and states[0]["skor"] != level:
            fail("the game started on level %s, the save held %d" % (states[0]["skor"], level))
        if saved is None or saved == 0:
            if not (fresh and reached == 1):
                fail("no level saved, though the game reached %s" % reached)
            continue
        if not reached - 1 <= saved <= reached + 1:
            fail("the save holds %d, the game had reached %s" % (saved, reached))
        if states:
            wins += max(0, reached - level)
    print("kill test: %d kills, %d levels won between them, every save whole and at most one level behind"
          % (kills, wins))
    for name in os.listdir(data):
        os.remove(os.path.join(data, name))
    os.rmdir(data)


if __name__ == "__main__":
    main()
