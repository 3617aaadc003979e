#!/usr/bin/env python3
"""Measures the native core and writes the "native" section of docs/PERFORMANCE.md.

Runs the Google Benchmark frames (a play-screen frame beside a frame of the runtime with nothing
on it, in the same program and run), tanyora-soak (the whole game headless against real time,
memory after four hours of the title and of play beside the same after ten minutes), and the
shipped tanyora-sim playing the whole game with a data folder, as a player's save would be kept,
beside the same game in memory.
usage: bench/native.py BUILD_DIR OUT.md
"""
import json
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

build, out = sys.argv[1], sys.argv[2]
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

bench = json.loads(subprocess.run(
    [os.path.join(build, "tanyora_bench"), "--benchmark_format=json", "--benchmark_repetitions=5",
     "--benchmark_report_aggregates_only=true"],
    check=True, capture_output=True, text=True).stdout)
median = {b["run_name"]: b["real_time"] / 1000 for b in bench["benchmarks"] if b.get("aggregate_name") == "median"}
soak = json.loads(subprocess.run(
    [os.path.join(build, "tanyora-soak"), os.path.join(root, "tests", "golden", "whole_game.sim")],
    check=True, capture_output=True, text=True).stdout)

whole_game = os.path.join(root, "tests", "golden", "whole_game.sim")
sim = os.path.join(build, "tanyora-sim")
sim_frames = json.loads(subprocess.run([sim, "--hash", whole_game], check=True, capture_output=True,
                                       text=True).stdout)["frames"]
sim_runs = []
for _ in range(5):
    data = tempfile.mkdtemp(prefix="tanyora-bench-")
    t0 = time.perf_counter()
    subprocess.run([sim, "--data-dir", data, whole_game], check=True, stdout=subprocess.DEVNULL)
    sim_runs.append(time.perf_counter() - t0)
    shutil.rmtree(data)
sim_seconds = statistics.median(sim_runs)
sim_speed = sim_frames / 30 / sim_seconds

play, empty = median["BM_PlayScreenFrame"], median["BM_EmptyWorldFrame"]
budget = 1e6 / 30
game = soak["whole_game"]
game_seconds = game["frames"] / 30
speed = game_seconds / game["seconds"]


def mib(b):
    return f"{b / 1048576:.2f} MiB"


def ratio(m, key):
    return m[key + "_end"] / m[key + "_start"]


def verdict(ok):
    return "holds" if ok else "**misses**"


cpu = platform.processor() or platform.machine()
lines = [
    "## The native core (`make bench`)",
    "",
    f"Release build, this machine ({cpu}, {os.cpu_count()} cores); medians of 5 repetitions of Google",
    "Benchmark. The reference of each figure is measured in the same run.",
    "",
    "| figure | measured | reference | ratio | goal |",
    "|---|---|---|---|---|",
    f"| a play-screen frame (board up, clock running) | {play:.2f} µs | the frame budget, {budget:.0f} µs | "
    f"{play / budget:.5f} | ≤ 10 µs: {verdict(play <= 10)} |",
    f"| a play-screen frame beside an empty runtime frame | {play:.2f} µs | {empty:.2f} µs | {play / empty:.1f}× | |",
    f"| a bonus-round frame | {median['BM_BonusScreenFrame']:.2f} µs | {budget:.0f} µs | "
    f"{median['BM_BonusScreenFrame'] / budget:.5f} | |",
    f"| a message-screen frame (the longest saying) | {median['BM_MessageScreenFrame']:.2f} µs | {budget:.0f} µs | "
    f"{median['BM_MessageScreenFrame'] / budget:.5f} | |",
    f"| tanyora-sim as shipped, with a data folder, the whole game ({sim_frames} frames, "
    f"tests/golden/whole_game.sim; median of 5 runs, start and exit included) | {sim_seconds:.3f} s | "
    f"its real time, {sim_frames / 30:.0f} s | {sim_speed:.0f}× real time | ≥ 5000×: {verdict(sim_speed >= 5000)} |",
    f"| the same game in memory (tanyora-soak: no data folder, no start or exit; {game['frames']} frames) | "
    f"{game['seconds']:.3f} s | its real time, {game_seconds:.0f} s | {speed:.0f}× real time | ≥ 3000×: "
    f"{verdict(speed >= 3000)} |",
]
for name, label in (("title", "four hours on the title"), ("play", "four hours of play, level after level")):
    m = soak[name]
    lines.append(f"| resident memory after {label} | {mib(m['rss_end'])} | after ten minutes, {mib(m['rss_start'])} | "
                 f"{ratio(m, 'rss'):.3f}× | ≤ 1.2×: {verdict(ratio(m, 'rss') <= 1.2)} |")
    lines.append(f"| heap in use after {label} | {mib(m['heap_end'])} | after ten minutes, {mib(m['heap_start'])} | "
                 f"{ratio(m, 'heap'):.3f}× | |")
lines += [
    "",
    "The play-screen frame allocates nothing (tests/alloc holds it to that). Play keeps the call log's",
    "last 4096 entries, which fill in the first hour; the title's banner request, repeated every frame,",
    "is one entry however long it lasts.",
]
subprocess.run([os.path.join(root, "bench", "write-section"), out, "native"], input="\n".join(lines) + "\n",
               check=True, text=True)
print("\n".join(lines))
