#!/usr/bin/env python3
"""Scales the numbers of a range of monster rows in content/monsters.yaml, in place.

The bestiary is written by hand with its comments, so this edits only the lines of the
fields it scales and leaves every other line as it is. Each factor multiplies the
average of a dice field (count and bonus are recomputed; the sides stay, except that a
blow of one die comes down by smaller dice), or the value
of a plain field; `--ac` adds to the armour class (and to base_ac when the row has one).

    python3 tools/balance/scale_monsters.py --rows 121-150 --hp 1.3 --damage 1.2 --exp 0.8

A row range is usually a floor's own monsters: floor f is rows 30 (f - 1) + 1 .. 30 f.
`--skip` leaves out rows (the guardians of the fixed battles are tuned on their own).
Run it once per change: the factors apply to the numbers as they stand. `--help` lists the
other levers (critical hits, spell levels, group sizes, the rows that breathe, casters only);
tools/balance/applied.txt keeps every run made on the bundled bestiary.
"""
import argparse
import re
import sys

import bestiary

DICE_FIELDS = {"hp": "hp_dice", "damage": "damage_dice"}
PLAIN_FIELDS = {"exp": "exp", "gold": "gold"}
# Special actions whose damage is drawn from the monster's own hit points: the breaths
# (half of them) and the storms and dances that roll up to them.
BREATH_ACTIONS = {36, 37, 38, 39, 48, 52, 98, 100, 118, 119, 120, 129, 136}


def parse_rows(text):
    rows = set()
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            rows.update(range(int(a), int(b) + 1))
        elif part:
            rows.add(int(part))
    return rows


def scaled_dice(count, sides, bonus, factor, least_count, may_shrink_sides=False):
    mean = count * (sides + 1) / 2 + bonus
    target = mean * factor
    new_count = max(least_count, round(count * factor))
    new_bonus = round(target - new_count * (sides + 1) / 2)
    # A bonus below zero would let the dice reach 0 or less; fewer dice instead.
    while new_bonus < 0 and new_count > least_count:
        new_count -= 1
        new_bonus = round(target - new_count * (sides + 1) / 2)
    # Still too much with the fewest dice: smaller dice, where the caller allows it (a blow
    # of one die would otherwise never come down).
    if new_bonus < 0 and may_shrink_sides:
        sides = max(1, round(2 * target / new_count - 1))
    return new_count, sides, max(new_bonus, 0)


def lower_spell(action, levels):
    """A spell action named `levels` levels lower within its school."""
    for first in (2, 11, 20):
        if first <= action <= first + 8:
            return max(first, action - levels)
    return action


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--file", default="content/monsters.yaml")
    parser.add_argument("--rows", required=True, help="e.g. 121-150 or 1-30,641-650")
    parser.add_argument("--skip", default="", help="rows left as they are")
    parser.add_argument("--hp", type=float, default=1.0)
    parser.add_argument("--damage", type=float, default=1.0)
    parser.add_argument("--exp", type=float, default=1.0)
    parser.add_argument("--gold", type=float, default=1.0)
    parser.add_argument("--breather-hp", type=float, default=None,
                        help="the hit-point factor of rows whose special actions hurt by their own "
                             "hit points (breaths, storms; BREATH_ACTIONS); default: --hp")
    parser.add_argument("--crit", type=float, default=1.0,
                        help="multiplies the on-hit chance of critical hits (即死)")
    parser.add_argument("--ashes", type=float, default=1.0,
                        help="multiplies the on-hit chance of turning to ashes (灰燼)")
    parser.add_argument("--casters-only", action="store_true",
                        help="only the rows that cast spells (actions 2..28)")
    parser.add_argument("--spell-down", type=int, default=0,
                        help="spell actions (2..10, 11..19, 20..28: a school's levels 1..9) "
                             "name this many levels lower, never below level 1")
    parser.add_argument("--ac", type=int, default=0)
    parser.add_argument("--group", type=float, default=1.0,
                        help="multiplies the group dice's sides (at most 9 in a group)")
    args = parser.parse_args()

    rows = parse_rows(args.rows) - parse_rows(args.skip)
    factors = {"hp": args.hp, "damage": args.damage, "exp": args.exp, "gold": args.gold}
    lines = open(args.file, encoding="utf-8").read().split("\n")
    breathers = bestiary.rows_acting(lines, lambda action: action in BREATH_ACTIONS)
    if args.casters_only:
        rows &= bestiary.casters(lines)
    row = None
    changed = 0
    for i, line in enumerate(lines):
        m = bestiary.ROW.match(line)
        if m:
            row = int(m.group(1))
            continue
        if row not in rows:
            continue
        for key, field in DICE_FIELDS.items():
            m = re.match(r"^(\s+)" + field + r": \[(-?\d+), (-?\d+), (-?\d+)\](.*)$", line)
            factor = factors[key]
            if key == "hp" and row in breathers and args.breather_hp is not None:
                factor = args.breather_hp
            if m and factor != 1.0:
                c, s, b = scaled_dice(int(m.group(2)), int(m.group(3)), int(m.group(4)),
                                      factor, 1, key == "damage")
                lines[i] = f"{m.group(1)}{field}: [{c}, {s}, {b}]{m.group(5)}"
                changed += 1
        for key, field in PLAIN_FIELDS.items():
            m = re.match(r"^(\s+)" + field + r": (-?[\d.]+)(.*)$", line)
            if m and factors[key] != 1.0:
                value = round(float(m.group(2)) * factors[key])
                lines[i] = f"{m.group(1)}{field}: {value:.1f}{m.group(3)}"
                changed += 1
        m = re.match(r"^(\s+actions: \[)(.*)(\].*)$", line)
        if m and args.spell_down != 0:
            actions = [int(a) for a in m.group(2).split(",")]
            lowered = [lower_spell(a, args.spell_down) for a in actions]
            if lowered != actions:
                lines[i] = m.group(1) + ", ".join(str(a) for a in lowered) + m.group(3)
                changed += 1
        for word, factor in (("即死", args.crit), ("灰燼", args.ashes)):
            m = re.match(rf"^(\s+on_hit: \{{.*{word}: )(\d+)(.*)$", lines[i])
            if m and factor != 1.0:
                lines[i] = f"{m.group(1)}{max(1, round(int(m.group(2)) * factor))}{m.group(3)}"
                changed += 1
        m = re.match(r"^(\s+)(ac|base_ac): (-?\d+)(.*)$", line)
        if m and args.ac != 0:
            lines[i] = f"{m.group(1)}{m.group(2)}: {int(m.group(3)) + args.ac}{m.group(4)}"
            changed += 1
        m = re.match(r"^(\s+)group_dice: \[(\d+), (\d+), (\d+)\](.*)$", line)
        if m and args.group != 1.0:
            c, s, b = int(m.group(2)), int(m.group(3)), int(m.group(4))
            s = max(1, round(s * args.group))
            while c * s + b > 9 and s > 1:
                s -= 1
            lines[i] = f"{m.group(1)}group_dice: [{c}, {s}, {b}]{m.group(5)}"
            changed += 1
    open(args.file, "w", encoding="utf-8").write("\n".join(lines))
    print(f"{changed} fields changed in {len(rows)} rows", file=sys.stderr)


if __name__ == "__main__":
    main()
