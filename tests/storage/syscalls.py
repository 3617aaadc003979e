#!/usr/bin/python3
"""Holds a real tanyora-sim's save to the system calls it makes, seen through strace.

Two runs on one data folder (a first start, then a start from the save it left). In each:
- the folder is locked (flock, exclusive, not waiting) before the save is touched;
- the save is opened once, at the start, read-only and non-blocking, and never again: a steady
  frame reads nothing;
- every save goes to a temporary file of its own name that is written, flushed (fsync), renamed
  over xyz.ini, and then the folder itself is opened and flushed, in that order, so a power cut at
  any point leaves the old level or the new one;
- a save is written only when the level changed (or at the keeper's first save), never in a
  steady frame.

usage: tests/storage/syscalls.py SIM
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

CALL = re.compile(r'^(\w+)\((.*)\)\s+=\s+(-?\d+)')
TRACED = "open,openat,read,write,fsync,fdatasync,rename,renameat,renameat2,close,flock,unlink,unlinkat"


def fail(msg, calls=None):
    print("syscalls test: " + msg, file=sys.stderr)
    for c in (calls or [])[-40:]:
        print("  %s(%s) = %d" % c, file=sys.stderr)
    sys.exit(1)


def traced(sim, data, script, work):
    log = os.path.join(work, "strace.log")
    proc = subprocess.run(["strace", "-qq", "-s", "256", "-o", log, "-e", "trace=" + TRACED, sim, "--data-dir", data],
                          input=script, capture_output=True, text=True, timeout=60)
    if proc.returncode != 0 or proc.stderr:
        fail("tanyora-sim exited with %d: %s" % (proc.returncode, proc.stderr.strip()))
    calls = []
    for line in open(log, encoding="utf-8", errors="replace"):
        m = CALL.match(line)
        if m:
            calls.append((m.group(1), m.group(2), int(m.group(3))))
    return calls


def quoted(args):
    """The quoted strings among a call's arguments, unescaped as far as the test needs."""
    return [s.encode().decode("unicode_escape") for s in re.findall(r'"((?:[^"\\]|\\.)*)"', args)]


def fd_arg(args):
    return int(args.split(",")[0])


def check_run(calls, data, want_saves):
    save = os.path.join(data, "xyz.ini")
    touches = [i for i, (n, a, _) in enumerate(calls) if save in quoted(a)[:1] or
               any(q.startswith(save) for q in quoted(a))]
    if not touches:
        fail("the save was never touched", calls)
    # The lock, on the folder, before the save is touched.
    folder_fds = {r for n, a, r in calls[:touches[0]] if n in ("open", "openat") and quoted(a)[:1] == [data] and r >= 0}
    locks = [i for i, (n, a, r) in enumerate(calls[:touches[0]]) if n == "flock" and fd_arg(a) in folder_fds
             and "LOCK_EX" in a and "LOCK_NB" in a and r == 0]
    if not locks:
        fail("the data folder was not locked before the save was touched", calls[:touches[0] + 1])
    # One read of the save, at the start.
    opens = [(i, a, r) for i, (n, a, r) in enumerate(calls) if n in ("open", "openat") and quoted(a)[:1] == [save]]
    if len(opens) != 1:
        fail("the save was opened %d times (once, at the start, is all it takes)" % len(opens), calls)
    i, args, _ = opens[0]
    if "O_RDONLY" not in args or "O_NONBLOCK" not in args:
        fail("the save is opened for reading without O_NONBLOCK: %s" % args)
    # Every save, step by step.
    saves = []
    for i, (n, a, fd) in enumerate(calls):
        if n not in ("open", "openat") or not quoted(a) or not quoted(a)[0].startswith(save + ".tmp-"):
            continue
        tmp = quoted(a)[0]
        if "O_EXCL" not in a or fd < 0:
            fail("the temporary %s is not a new file of its own: %s = %d" % (tmp, a, fd))
        steps, written, dir_fd = [], "", None
        for j in range(i + 1, len(calls)):
            n2, a2, r2 = calls[j]
            if n2 == "write" and fd_arg(a2) == fd:
                written += quoted(a2)[0]
                if steps[-1:] != ["write"]:
                    steps.append("write")
            elif n2 == "fsync" and fd_arg(a2) == fd:
                steps.append("fsync file" if r2 == 0 else "fsync failed")
            elif n2 in ("rename", "renameat", "renameat2") and quoted(a2)[:2] == [tmp, save]:
                steps.append("rename" if r2 == 0 else "rename failed")
            elif n2 == "close" and fd_arg(a2) == fd:
                steps.append("close file")
                fd = -2  # the number may be used again: nothing more of this file
            elif n2 in ("open", "openat") and quoted(a2)[:1] == [data] and "O_DIRECTORY" in a2 and "rename" in steps \
                    and dir_fd is None:
                dir_fd = r2
            elif n2 == "fsync" and dir_fd is not None and fd_arg(a2) == dir_fd:
                steps.append("fsync folder" if r2 == 0 else "fsync folder failed")
                break
        want = ["write", "fsync file", "rename", "close file", "fsync folder"]
        if steps != want and not (written == "" and steps == want[1:]):
            fail("save through %s: %s, where it must be %s" % (tmp, steps, " then ".join(want)), calls[i:i + 12])
        saves.append(written)
    if saves != want_saves:
        fail("the saves were %r, where the run should save %r once each" % (saves, want_saves), calls)


def main():
    sim = sys.argv[1]
    if not shutil.which("strace"):
        fail("strace is missing (scripts/install-deps native)")
    work = tempfile.mkdtemp(prefix="tanyora-syscalls-")
    data = os.path.join(work, "data")
    try:
        # A first start: the empty file, level 1, then level 7; long steady stretches between.
        calls = traced(sim, data, "frames 2\nframes 300\nlevel 7\nframes 300\n", work)
        check_run(calls, data, ["", "[score]\nhighscore=1\n", "[score]\nhighscore=7\n"])
        # From that save: the keeper's first save, then the group buttons' kind of lowering.
        calls = traced(sim, data, "frames 300\nlevel 6\nframes 300\n", work)
        check_run(calls, data, ["[score]\nhighscore=7\n", "[score]\nhighscore=6\n"])
        left = sorted(os.listdir(data))
        if left != ["xyz.ini"]:
            fail("the data folder holds %s, where only xyz.ini should be left" % left)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("syscalls test: lock first, one read at the start, every save written, flushed, renamed, folder flushed")


if __name__ == "__main__":
    main()
