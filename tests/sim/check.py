#!/usr/bin/python3
"""Runs one tanyora-sim scenario and checks the expectations written in it as comments.

After a `print ...` line, comment lines check its JSON output:
  #expect PATH == JSON        the value at PATH (dotted, list indices as numbers) equals JSON
  #expect len PATH == N       the string or list at PATH has length N
  #expect PATH has JSON       the list at PATH has an element that contains every key of JSON
  #expect PATH lacks JSON     ... and no such element
Anywhere:
  #expect-exit N              the run exits with status N (default 0)
  #expect-stderr TEXT         standard error contains TEXT
  #args ARGS                  extra command-line arguments (e.g. --offline)
"""
import json
import subprocess
import sys
import tempfile


def at(obj, path):
    if path in ("", "."):
        return obj
    for part in path.split("."):
        obj = obj[int(part)] if isinstance(obj, list) else obj[part]
    return obj


def matches(item, want):
    if isinstance(want, dict):
        return isinstance(item, dict) and all(k in item and item[k] == v for k, v in want.items())
    return item == want


def main():
    sim, script = sys.argv[1], sys.argv[2]
    lines = open(script).read().splitlines()
    exit_want, stderr_want, args = 0, [], []
    checks = []  # (print index, line number, text)
    prints = -1
    for n, line in enumerate(lines, 1):
        s = line.strip()
        if s.startswith("#expect-exit"):
            exit_want = int(s.split()[1])
        elif s.startswith("#expect-stderr"):
            stderr_want.append(s[len("#expect-stderr"):].strip())
        elif s.startswith("#args"):
            args += s.split()[1:]
        elif s.startswith("#expect "):
            checks.append((prints, n, s[len("#expect "):]))
        elif s.startswith("print "):
            prints += 1
    with tempfile.TemporaryDirectory() as data:
        if "--data-dir" not in args:
            args += ["--data-dir", data]
        run = subprocess.run([sim, *args, script], capture_output=True, text=True, timeout=600)
    ok = True

    def fail(msg):
        nonlocal ok
        ok = False
        print(f"{script}: {msg}")

    if run.returncode != exit_want:
        fail(f"exit status {run.returncode}, expected {exit_want}; stderr: {run.stderr.strip()}")
    for want in stderr_want:
        if want not in run.stderr:
            fail(f"stderr lacks {want!r}: {run.stderr.strip()}")
    outputs = [json.loads(l) for l in run.stdout.splitlines() if l.strip()]
    for idx, n, text in checks:
        if idx < 0 or idx >= len(outputs):
            fail(f"line {n}: no print output #{idx + 1} to check")
            continue
        out = outputs[idx]
        try:
            if text.startswith("len "):
                path, want = text[4:].split(" == ")
                got = len(at(out, path.strip()))
                good = got == int(want)
            elif " has " in text or " lacks " in text:
                word = " has " if " has " in text else " lacks "
                path, want = text.split(word, 1)
                want = json.loads(want)
                got = at(out, path.strip())
                found = any(matches(i, want) for i in got)
                good = found if word == " has " else not found
                if not good:
                    got = f"{len(got)} items"
            else:
                path, want = text.split(" == ", 1)
                got = at(out, path.strip())
                good = got == json.loads(want)
        except (KeyError, IndexError, ValueError, TypeError) as e:
            fail(f"line {n}: {text}: cannot evaluate ({e!r})")
            continue
        if not good:
            fail(f"line {n}: {text}: got {json.dumps(got)}")
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
