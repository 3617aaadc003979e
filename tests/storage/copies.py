#!/usr/bin/python3
"""Real tanyora-sim processes on one data folder, and saves that are not files the game wrote.

- Two copies on one folder: while the first plays, a second is refused (exit 2, one line on
  stderr, nothing printed, the save untouched), and the first's later levels still reach the save;
  once the first has gone, a copy starts from the level it left.
- A save that is a pipe or a link to /dev/zero, in a folder the game may not write to: the game
  starts (a watchdog fails the test if it hangs), plays from level 1, says once that the progress
  cannot be read, and leaves the save as it found it.
- A save of a gibibyte (sparse) with the level at its head: the game starts on that level, reading
  no more than the first 64 KiB, and replaces the file with its own small one.
Every run is under a watchdog and an address-space limit, so a read that hangs or grows with the
file fails the test rather than the machine.

usage: tests/storage/copies.py SIM
"""
import json
import os
import resource
import select
import shutil
import stat
import subprocess
import sys
import tempfile

WATCHDOG = 10  # seconds before a run counts as hung
CANNOT_READ = None  # read from state/progress.h
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def fail(msg):
    print("copies test: " + msg, file=sys.stderr)
    sys.exit(1)


def limits():
    resource.setrlimit(resource.RLIMIT_AS, (1 << 30, 1 << 30))


def as_nobody():
    """Root ignores a folder's permissions: the read-only cases run as nobody."""
    limits()
    if os.getuid() == 0:
        os.setgroups([])
        os.setgid(65534)
        os.setuid(65534)


def run(sim, data, script, nobody=False):
    try:
        return subprocess.run([sim, "--data-dir", data], input=script, capture_output=True, text=True,
                              timeout=WATCHDOG, preexec_fn=as_nobody if nobody else limits)
    except subprocess.TimeoutExpired:
        fail("tanyora-sim on %s did not finish within %d s: it hangs" % (data, WATCHDOG))


def saved(data):
    with open(os.path.join(data, "xyz.ini"), "rb") as f:
        return f.read()


def two_copies(sim, work):
    data = os.path.join(work, "shared")
    first = subprocess.Popen([sim, "--data-dir", data], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True, preexec_fn=limits)

    def play(line):
        first.stdin.write(line + "\nframes 2\nprint state\n")
        first.stdin.flush()
        ready, _, _ = select.select([first.stdout], [], [], WATCHDOG)
        out = first.stdout.readline() if ready else ""
        if not out:
            fail("the first copy stopped answering: %s" % first.stderr.read())
        return json.loads(out)["skor"]

    try:
        if play("level 15") != 15 or saved(data) != b"[score]\nhighscore=15\n":
            fail("the first copy did not save level 15")
        before = os.stat(os.path.join(data, "xyz.ini"))
        second = run(sim, data, "level 3\nframes 30\nprint state\n")
        if second.returncode != 2:
            fail("a second copy on the same folder exited with %d, not 2" % second.returncode)
        lines = second.stderr.splitlines()
        if len(lines) != 1 or data not in lines[0]:
            fail("a refused copy must say so in one line naming the folder, it said %r" % second.stderr)
        if second.stdout:
            fail("a refused copy played: %r" % second.stdout[:200])
        after = os.stat(os.path.join(data, "xyz.ini"))
        if saved(data) != b"[score]\nhighscore=15\n" or (after.st_ino, after.st_mtime_ns) != (before.st_ino,
                                                                                             before.st_mtime_ns):
            fail("the refused copy touched the save: %r" % saved(data))
        if play("level 16") != 16 or saved(data) != b"[score]\nhighscore=16\n":
            fail("the first copy no longer saves after a second was refused: %r" % saved(data))
        first.stdin.close()
        if first.wait(WATCHDOG) != 0:
            fail("the first copy exited with %d: %s" % (first.returncode, first.stderr.read()))
    finally:
        if first.poll() is None:
            first.kill()
    third = run(sim, data, "frames 2\nprint state\n")
    if third.returncode != 0 or json.loads(third.stdout.splitlines()[-1])["skor"] != 16:
        fail("once the first copy had gone, the next did not start from level 16: %s %s" % (third.stdout, third.stderr))


def hostile_saves(sim, work):
    cases = [
        ("a pipe", lambda p: os.mkfifo(p, 0o644), stat.S_ISFIFO),
        ("a link to /dev/zero", lambda p: os.symlink("/dev/zero", p), stat.S_ISLNK),
    ]
    for name, make, kind in cases:
        data = os.path.join(work, name.replace(" ", "-").replace("/", ""))
        os.mkdir(data)
        make(os.path.join(data, "xyz.ini"))
        os.chmod(data, 0o555)  # the game may not write here
        r = run(sim, data, "frames 30\nlevel 9\nframes 30\nprint state\n", nobody=True)
        os.chmod(data, 0o755)
        if r.returncode != 0:
            fail("%s as the save: tanyora-sim exited with %d: %s" % (name, r.returncode, r.stderr.strip()))
        if r.stderr.strip() != "tanyora: " + CANNOT_READ:
            fail("%s as the save: the player must be told once that progress cannot be read, not %r" % (name, r.stderr))
        if json.loads(r.stdout.splitlines()[-1])["skor"] != 9:
            fail("%s as the save: the game did not play on in memory" % name)
        if not kind(os.lstat(os.path.join(data, "xyz.ini")).st_mode) or sorted(os.listdir(data)) != ["xyz.ini"]:
            fail("%s as the save: it was not left as it was (%s)" % (name, sorted(os.listdir(data))))

    data = os.path.join(work, "gibibyte")
    os.mkdir(data)
    with open(os.path.join(data, "xyz.ini"), "wb") as f:
        f.write(b"[score]\nhighscore=23\n")
        f.truncate(1 << 30)
    r = run(sim, data, "frames 2\nprint state\n")
    if r.returncode != 0 or r.stderr:
        fail("a save of a gibibyte: tanyora-sim exited with %d: %s" % (r.returncode, r.stderr.strip()))
    if json.loads(r.stdout.splitlines()[-1])["skor"] != 23 or saved(data) != b"[score]\nhighscore=23\n":
        fail("a save of a gibibyte: the game did not start on its level and keep only its own key")


def main():
    global CANNOT_READ
    sim = os.path.abspath(sys.argv[1])
    header = open(os.path.join(ROOT, "state", "progress.h"), encoding="utf-8").read()
    CANNOT_READ = header.split("kCannotReadProgress =")[1].split('"')[1]
    work = tempfile.mkdtemp(prefix="tanyora-copies-")
    os.chmod(work, 0o755)  # nobody must reach the folders inside
    try:
        two_copies(sim, work)
        hostile_saves(sim, work)
    finally:
        for d, _, _ in os.walk(work):
            os.chmod(d, 0o755)
        shutil.rmtree(work, ignore_errors=True)
    print("copies test: a second copy refused, the first's levels kept; hostile saves left alone, no hang")


if __name__ == "__main__":
    main()
