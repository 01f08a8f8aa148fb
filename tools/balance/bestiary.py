"""What the balance tools read from content/monsters.yaml without parsing the whole bestiary."""
import re

# The special actions that cast a spell: the three schools' levels 1..9.
SPELL_ACTIONS = range(2, 29)

ROW = re.compile(r"^- no: (\d+)")
ACTIONS = re.compile(r"^\s+actions: \[(.*)\]")


def rows_acting(lines, wanted):
    """The monster rows with at least one action for which wanted(action) holds."""
    found, row = set(), None
    for line in lines:
        m = ROW.match(line)
        if m:
            row = int(m.group(1))
        m = ACTIONS.match(line)
        if m and any(wanted(int(a)) for a in m.group(1).split(",")):
            found.add(row)
    return found


def casters(lines):
    """The monster rows that cast spells."""
    return rows_acting(lines, lambda action: action in SPELL_ACTIONS)
