#!/usr/bin/env python3
"""Types every guess of the blind playtests in tests/playtests/ into the real game, through
tanyora-sim, and writes what the game accepted into the "playtests" section of docs/CONTENT.md.

Poll guesses: each typed on its level as a player types it (the level started afresh, the question
typed out, the guess tapped key by key, submitted), and the row it uncovered read from the game
state once the check has answered. Bonus guesses: a bonus round per playtest and level, each guess
typed key by key into its question (the round scores every prefix the line passes), then the
points of each question read. The judges' verdicts say what each guess deserved.

usage: bench/content/run.py TANYORA_SIM PLAYTESTS_DIR DOCS_FILE [REPORT_FILE]
"""
import glob
import json
import os
import subprocess
import sys

sim, folder, docs = sys.argv[1], sys.argv[2], sys.argv[3]
report_path = sys.argv[4] if len(sys.argv) > 4 else None
root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# The question is typed out from frame 181, one character a frame; the check answers 100 frames
# after the submit; the bonus countdown ends 90 frames after the start button (180, 84).
QUESTION_FRAMES = 260
CHECK_FRAMES = 105


def typeable(g):
    return bool(g) and all(c == " " or "A" <= c <= "Z" for c in g) and g == " ".join(g.split())


def run_sim(lines):
    out = subprocess.run([sim], input="\n".join(lines) + "\n", capture_output=True, text=True, check=True).stdout
    return [json.loads(l) for l in out.splitlines() if l.strip()]


def play(pt):
    """Every guess of one playtest typed into the game: poll guesses with the row each uncovered
    (0: none), bonus guesses with the points each scored."""
    lines, poll_keys = [], []
    for lv in pt["poll"]:
        for g in lv["guesses"]:
            if not typeable(g["guess"]):
                continue  # the keyboard cannot type it: refused
            lines += [f"level {lv['level']}", "goto rm1", f"frames {QUESTION_FRAMES}", f"type {g['guess']}", "submit",
                      f"frames {CHECK_FRAMES}", "print state"]
            poll_keys.append((lv["level"], g["guess"]))
    by_level = {}
    for b in pt["bonus"]:
        by_level.setdefault(b["level"], {})[b["question"]] = b["guess"]
    bonus_keys = []
    for lv, qs in sorted(by_level.items()):
        lines += [f"level {lv}", "goto rm1", "frames 1", "tap 180 84", "frames 91"]
        for q in range(1, 5):
            g = qs.get(q, "")
            if typeable(g):
                lines.append(f"type {g}")
            lines.append("submit")
        lines += ["frames 1", "print state"]
        bonus_keys.append((lv, qs))
    states = run_sim(lines)
    if len(states) != len(poll_keys) + len(bonus_keys):
        sys.exit(f"bench-content: {pt['id']}: the game answered {len(states)} times, expected "
                 f"{len(poll_keys) + len(bonus_keys)}")
    rows = {}
    for key, st in zip(poll_keys, states):
        found = [r for r in range(1, 5) if st[f"y{r}"] == 1]
        rows[key] = found[0] if len(found) == 1 else 0
    points = {}
    for (lv, qs), st in zip(bonus_keys, states[len(poll_keys):]):
        for q in range(1, 5):
            points[(lv, q)] = st[f"n{q}"]
    return rows, points


def current_boards():
    q = json.load(open(os.path.join(root, "content", "questions.json"), encoding="utf-8"))
    return {e["level"]: [r["text"] for r in e["rows"]] for e in q}


def measure(pt, boards, log):
    rows, points = play(pt)
    t = {k: 0 for k in ("same", "same_ok", "same_display", "border", "border_ok", "different_accepted",
                        "other_accepted", "fair", "fair_ok", "bonus_different", "bonus_different_ok")}
    for lv in pt["poll"]:
        if boards.get(lv["level"]) != lv["rows"]:
            sys.exit(f"bench-content: {pt['id']}: level {lv['level']}: the judge saw the rows {lv['rows']}, the "
                     f"board now has {boards.get(lv['level'])}: the verdicts are about another board")
        for g in lv["guesses"]:
            got = rows.get((lv["level"], g["guess"]), 0)
            v, want = g["verdict"], g["row"]
            if v == "SAME":
                t["same"] += 1
                t["same_ok"] += got == want
                t["same_display"] += g["guess"] == lv["rows"][want - 1]
            elif v == "BORDERLINE":
                t["border"] += 1
                t["border_ok"] += got == want
            if v == "DIFFERENT" and got:
                t["different_accepted"] += 1
                log.append(f"{pt['id']}: level {lv['level']}: DIFFERENT accepted as row {got}: {g['guess']} ({g['reason']})")
            elif got and (v == "VALID" or got != want):
                t["other_accepted"] += 1
                log.append(f"{pt['id']}: level {lv['level']}: {v} accepted as row {got}: {g['guess']} ({g['reason']})")
            elif v in ("SAME", "BORDERLINE") and got != want:
                log.append(f"{pt['id']}: level {lv['level']}: {v} refused (row {want} {lv['rows'][want - 1]}): "
                           f"{g['guess']} ({g['reason']})")
    for b in pt["bonus"]:
        p = points[(b["level"], b["question"])]
        if b["verdict"] in ("SAME", "VALID"):
            t["fair"] += 1
            t["fair_ok"] += p > 0
            if p == 0:
                log.append(f"{pt['id']}: bonus {b['level']}.{b['question']}: {b['verdict']} scored nothing: {b['guess']}")
        elif b["verdict"] == "DIFFERENT":
            t["bonus_different"] += 1
            if p > 0:
                t["bonus_different_ok"] += 1
                log.append(f"{pt['id']}: bonus {b['level']}.{b['question']}: DIFFERENT scored {p}: {b['guess']}")
    return t


def pct(a, b):
    return f"{100 * a / b:.1f} % ({a}/{b})" if b else "none"


def table(label, results):
    lines = [f"| {label} | right accepted | borderline accepted | DIFFERENT accepted | VALID or another row "
             "| bonus: fair scored | bonus: DIFFERENT scored | reference: display text only |",
             "|---|---|---|---|---|---|---|---|"]
    total = {}
    for name, t in results:
        for k, v in t.items():
            total[k] = total.get(k, 0) + v
        lines.append(row(name, t))
    if len(results) > 1:
        lines.append(row("**together**", total))
    return lines, total


def row(name, t):
    return (f"| {name} | {pct(t['same_ok'], t['same'])} | {pct(t['border_ok'], t['border'])} | "
            f"{t['different_accepted']} | {t['other_accepted']} | {pct(t['fair_ok'], t['fair'])} | "
            f"{t['bonus_different_ok']} | {pct(t['same_display'], t['same'])} |")


def main():
    playtests = [json.load(open(p, encoding="utf-8")) for p in sorted(glob.glob(os.path.join(folder, "*.json")))]
    if not playtests:
        sys.exit(f"bench-content: no playtests in {folder}")
    boards = current_boards()
    log = []
    by_round = {}
    for pt in playtests:
        by_round.setdefault(pt["round"], []).append((pt["id"], measure(pt, boards, log)))
    out = [
        "## What blind players' right answers the game accepts (`make bench-content`)",
        "",
        "Every guess of the playtests in `tests/playtests/` typed into the game by `bench/content/run.py` through",
        "`tanyora-sim`, as a player types it: a poll guess on its level, key by key, submitted, and the row it",
        "uncovered read from the game; a bonus guess key by key into its question (the round scores every prefix",
        "the line passes), and the points it scored. Each guess counts once a playtest (a guess typed twice on",
        "one level once). The judges' verdicts (SAME, BORDERLINE, VALID, DIFFERENT) say what it deserved.",
        "",
        "- **right accepted**: of the poll guesses judged SAME (the row's answer in other words or spellings),",
        "  the share that uncovered the row the judge named.",
        "- **borderline accepted**: the same for the guesses judged BORDERLINE (arguably the row's answer).",
        "- **DIFFERENT accepted**: poll guesses judged DIFFERENT (another thing, or no answer) that uncovered a row.",
        "- **VALID or another row**: poll guesses judged VALID (a fair answer, none of the rows) that uncovered a",
        "  row, and SAME or BORDERLINE ones that uncovered another row than the judge's.",
        "- **bonus: fair scored**: of the bonus guesses judged SAME or VALID (a listed answer, or a fair common",
        "  one), the share that scored points; **bonus: DIFFERENT scored**: bonus guesses judged DIFFERENT that",
        "  scored.",
        "- **reference: display text only**: the share of the right guesses that are their row's display text",
        "  letter for letter, all that a board accepting nothing else would take (measured in the same run).",
        "",
    ]
    goals = None
    for rnd in ("measuring", "writing"):
        if rnd not in by_round:
            continue
        results = by_round[rnd]
        title = ("Measuring round (never used to write the content)" if rnd == "measuring"
                 else "Writing rounds (their refusals showed the kinds of forms the content lacked)")
        out += [f"### {title}", ""]
        lines, total = table("playtest", results)
        out += lines + [""]
        if rnd == "measuring":
            same = total["same_ok"] / total["same"] if total["same"] else 0
            border = total["border_ok"] / total["border"] if total["border"] else 0
            goals = [
                f"Goals on the measuring round: right accepted at least 97 %: "
                f"{'holds' if same >= 0.97 else '**misses**'} ({100 * same:.1f} %); borderline accepted at least "
                f"80 %: {'holds' if border >= 0.8 else '**misses**'} ({100 * border:.1f} %); no DIFFERENT accepted: "
                f"{'holds' if total['different_accepted'] == 0 else '**misses**'} ({total['different_accepted']}).",
                ""]
            out += goals
    if len(by_round) > 1:
        lines, _ = table("all playtests", [(r, {k: sum(t[k] for _, t in res) for k in res[0][1]})
                                            for r, res in sorted(by_round.items())])
        out += ["### All rounds", ""] + lines + [""]
    if "measuring" not in by_round:
        out += ["No measuring round is in `tests/playtests/` yet: the goals are held on one.", ""]
    accepted_different = [l for l in log if "DIFFERENT accepted" in l]
    out += ["DIFFERENT guesses the game accepted: " + ("none." if not accepted_different else "")]
    out += [f"- {l}" for l in accepted_different]
    text = "\n".join(out) + "\n"
    subprocess.run([sys.executable, os.path.join(root, "bench", "write-section"), docs, "playtests"], input=text,
                   text=True, check=True)
    if report_path:
        with open(report_path, "w", encoding="utf-8") as f:
            f.write("\n".join(log) + "\n")
    print(text)


if __name__ == "__main__":
    main()
