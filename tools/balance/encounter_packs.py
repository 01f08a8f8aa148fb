#!/usr/bin/env python3
"""Measures a floor's encounter rows one by one and composes a table from packs of its brutes.

A floor's random battles draw its rows evenly, so the floor's figures are the mean of its rows'.
Lone monsters that both reference parties beat every time say nothing about the party's level;
a pack of two or three of the floor's brutes (monsters that cast no spell) is won by a party at
the floor's level and lost by one three levels short, whose fewer blows, hit points and poorer
armour tell over a long physical fight. This tool finds such packs and puts them in the table.

    # every existing row alone, then every pair and triple of the floor's brutes
    python3 tools/balance/encounter_packs.py measure --floor 9 > /tmp/f9.txt
    # the fewest replacements and additions that meet the targets, as a plan
    python3 tools/balance/encounter_packs.py compose --floor 9 --figures /tmp/f9.txt > /tmp/p9.txt
    # the plan written into content/encounters.yaml
    python3 tools/balance/encounter_packs.py apply --floor 9 --plan /tmp/p9.txt

Each measurement builds a copy of the scenario whose floor has that one row and runs
`qzc sim --levels -3,0` on it. Check the whole floor with `qzc sim` afterwards: the rows' means
are estimates, and the member deaths of the party at the level are the target that binds.
"""
import argparse
import csv
import itertools
import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

import bestiary

ROW = re.compile(r"^- \{no: (\d+), level: (\d+), groups: \[([\d, ]+)\]\}")
FIGURE = re.compile(r"^(\d+|new) \[([\d,]+)\] low ([\d.]+) at ([\d.]+) deaths ([\d.]+)$")


def rows_of(lines, floor):
    found = []
    for line in lines:
        m = ROW.match(line)
        if m and int(m.group(2)) == floor:
            found.append((int(m.group(1)), m.group(3).replace(" ", "")))
    return found


def row_line(number, floor, groups):
    return f"- {{no: {number}, level: {floor}, groups: [{groups.replace(',', ', ')}]}}"


def brutes(content, floor, table_rows, leave_out):
    """The floor's own monsters in its rows that cast no spell."""
    own = {int(g) for _, groups in table_rows for g in groups.split(",")
           if 30 * (floor - 1) < int(g) <= 30 * floor}
    lines = open(os.path.join(content, "monsters.yaml"), encoding="utf-8").read().split("\n")
    return sorted(own - bestiary.casters(lines) - leave_out)


def measure_one(args, lines, groups):
    """(low, at, deaths at the level) of the floor with one row of these groups."""
    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, "content")
        shutil.copytree(args.content, copy)
        kept, placed = [], False
        for line in lines:
            m = ROW.match(line)
            if m and int(m.group(2)) == args.floor:
                if not placed:
                    kept.append(row_line(int(m.group(1)), args.floor, groups))
                    placed = True
                continue
            kept.append(line)
        open(os.path.join(copy, "encounters.yaml"), "w", encoding="utf-8").write("\n".join(kept))
        scenario = os.path.join(work, "QZ2.DAT")
        table = os.path.join(work, "figures.csv")
        subprocess.run([args.qzc, "build", copy, "-o", scenario], check=True, capture_output=True)
        subprocess.run([args.qzc, "sim", scenario, "--seed", str(args.seed), "--battles",
                        str(args.battles), "--floors", str(args.floor), "--levels", "-3,0",
                        "--csv", table], check=True, capture_output=True)
        with open(table, encoding="utf-8", newline="") as f:
            figures = [r for r in csv.DictReader(f)
                       if r["kind"] == "random" and int(r["floor"]) == args.floor]
    # On the first floors three levels below clamps to level 1: one party stands for both.
    figures.sort(key=lambda r: int(r["level"]))
    low, at = figures[0], figures[-1]
    return (100 * float(low["win_rate"]), 100 * float(at["win_rate"]),
            float(at["deaths_per_battle"]))


def measure(args):
    lines = open(os.path.join(args.content, "encounters.yaml"), encoding="utf-8").read().split("\n")
    table = rows_of(lines, args.floor)
    leave_out = {int(n) for n in args.leave_out.split(",") if n}
    packs = brutes(args.content, args.floor, table, leave_out)
    jobs = [(str(n), g) for n, g in table]
    if args.candidates:
        jobs += [("new", c.replace(" ", "")) for c in args.candidates.split(";") if c]
    else:
        for size in (2, 3):
            jobs += [("new", ",".join(map(str, c))) for c in itertools.combinations(packs, size)]
    with ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda job: measure_one(args, lines, job[1]), jobs))
    for (number, groups), (low, at, deaths) in zip(jobs, results):
        print(f"{number} [{groups}] low {low:.1f} at {at:.1f} deaths {deaths:.3f}", flush=True)


def compose(args):
    table, packs = [], []
    for line in open(args.figures, encoding="utf-8"):
        m = FIGURE.match(line.strip())
        if not m:
            continue
        entry = {"no": m.group(1), "g": m.group(2), "low": float(m.group(3)),
                 "at": float(m.group(4)), "deaths": float(m.group(5))}
        if entry["no"] != "new":
            table.append(entry)
        elif entry["at"] >= args.least_pack_win:
            packs.append(entry)

    def mean(rows, key):
        return sum(r[key] for r in rows) / len(rows)

    def shortfall(rows):
        return (max(0.0, mean(rows, "low") - args.low) + 3 * max(0.0, args.at - mean(rows, "at")) +
                100 * max(0.0, mean(rows, "deaths") - args.deaths))

    def monsters(rows):
        return {m for r in rows for m in r["g"].split(",")}

    rows, steps, everyone = list(table), [], monsters(table)
    while shortfall(rows) > 0:
        best = None
        for pack in packs:
            if sum(1 for r in rows if r.get("new") and r["g"] == pack["g"]) >= args.copies:
                continue
            tries = []
            if len(rows) < args.rows:
                tries.append((rows + [pack], None))
            for i, r in enumerate(rows):
                if not r.get("new"):
                    tries.append((rows[:i] + rows[i + 1:] + [pack], i))
            for trial, replaced in tries:
                if monsters(trial) != everyone:
                    continue  # every monster of the floor stays in its table
                if best is None or shortfall(trial) < best[0] - 1e-9:
                    best = (shortfall(trial), pack, replaced)
        if best is None or best[0] >= shortfall(rows):
            break
        _, pack, replaced = best
        pack = dict(pack, new=True)
        if replaced is None:
            steps.append(f"add [{pack['g']}]")
            rows.append(pack)
        else:
            steps.append(f"replace {rows[replaced]['no']} by [{pack['g']}]")
            rows = rows[:replaced] + rows[replaced + 1:] + [pack]
    print(f"# floor {args.floor}: low {mean(table, 'low'):.1f} -> {mean(rows, 'low'):.1f}, "
          f"at the level {mean(table, 'at'):.1f} -> {mean(rows, 'at'):.1f}, deaths "
          f"{mean(table, 'deaths'):.3f} -> {mean(rows, 'deaths'):.3f}, {len(rows)} rows")
    print("\n".join(steps))


def apply(args):
    path = os.path.join(args.content, "encounters.yaml")
    lines = open(path, encoding="utf-8").read().split("\n")
    used = {int(ROW.match(l).group(1)) for l in lines if ROW.match(l)}
    for step in open(args.plan, encoding="utf-8").read().splitlines():
        m = re.match(r"replace (\d+) by \[([\d,]+)\]", step)
        if m:
            number = int(m.group(1))
            lines = [row_line(number, args.floor, m.group(2))
                     if ROW.match(l) and int(ROW.match(l).group(1)) == number else l for l in lines]
            continue
        m = re.match(r"add \[([\d,]+)\]", step)
        if not m:
            continue
        number = next(n for n in range(40 * (args.floor - 1) + 1, 40 * args.floor + 1)
                      if n not in used)
        used.add(number)
        last = max(i for i, l in enumerate(lines)
                   if ROW.match(l) and int(ROW.match(l).group(2)) == args.floor)
        lines.insert(last + 1, row_line(number, args.floor, m.group(1)))
    open(path, "w", encoding="utf-8").write("\n".join(lines))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("command", choices=["measure", "compose", "apply"])
    parser.add_argument("--floor", type=int, required=True)
    parser.add_argument("--content", default="content")
    parser.add_argument("--qzc", default="build/tools/qzc/qzc")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--battles", type=int, default=250, help="per row measured")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--leave-out", default="",
                        help="measure: monsters never put in a pack (e.g. 455,396: an energy drain "
                             "over a long fight takes more experience than the fight gives)")
    parser.add_argument("--candidates", default="",
                        help="measure: these rows (groups joined by commas, rows by semicolons) "
                             "instead of the pairs and triples of the brutes, e.g. 577;577,571")
    parser.add_argument("--figures", help="compose: the output of measure")
    parser.add_argument("--plan", help="apply: the output of compose")
    parser.add_argument("--low", type=float, default=70, help="mean win %% three levels below")
    parser.add_argument("--at", type=float, default=94, help="mean win %% at the level")
    parser.add_argument("--deaths", type=float, default=0.15, help="mean deaths a battle at it")
    parser.add_argument("--least-pack-win", type=float, default=95,
                        help="a pack the party at the level wins less often is not used")
    parser.add_argument("--copies", type=int, default=2, help="rows of one pack at most")
    parser.add_argument("--rows", type=int, default=30, help="rows of the floor at most")
    args = parser.parse_args()
    {"measure": measure, "compose": compose, "apply": apply}[args.command](args)


if __name__ == "__main__":
    sys.exit(main())
