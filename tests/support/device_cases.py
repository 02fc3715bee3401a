"""The cases every device runs (device-cases.json), for the drivers written in Python: tmux and wine.

A driver hands `run` a device: an object that types, presses keys by the table's names, waits for a
View of its screen, settles, and checks the end of the program. The table's rows and columns count
from 1, as the View's do.
"""

import json
import os
import re

_HERE = os.path.dirname(os.path.abspath(__file__))


def _load(name):
    with open(os.path.join(_HERE, name), encoding="utf-8") as f:
        return json.load(f)


TEXTS = _load("screen-texts.json")
TABLE = _load("device-cases.json")
CASES = TABLE["cases"]


class View:
    """A screen as the table speaks of it: 25 rows without trailing blanks, the cursor from 1."""

    def __init__(self, rows, cursor, cursor_visible):
        self.rows = [r.rstrip() for r in rows]
        self.cursor = tuple(cursor)
        self.cursor_visible = cursor_visible

    def row(self, number):
        return self.rows[number - 1] if number - 1 < len(self.rows) else ""

    def same(self, other):
        """The same cells and cursor visibility, and the same cursor place where it shows (a hidden one has none
        that anyone sees)."""
        return (self.rows, self.cursor_visible) == (other.rows, other.cursor_visible) and (
            not self.cursor_visible or self.cursor == other.cursor)


def text(template):
    """A text of the table with {name} and {name.index} taken from screen-texts.json."""
    def value(m):
        found = TEXTS[m[1]]
        return found if m[2] is None else found[int(m[2])]
    return re.sub(r"\{([a-z][a-z0-9_]*)(?:\.(\d+))?\}", value, template)


def expected_row(wanted):
    """A row of a SCREEN: the text it must read, or a compiled pattern it must match whole."""
    if isinstance(wanted, dict):
        return re.compile(text(wanted["match"]))
    if isinstance(wanted, str):
        return text(wanted).rstrip()
    row = ""
    for column, piece in wanted:
        row = row.ljust(column - 1) + text(piece)
    return row.rstrip()


def rows_of(screen):
    for key, wanted in screen.get("rows", {}).items():
        first, _, last = key.partition("-")
        for number in range(int(first), int(last or first) + 1):
            yield number, expected_row(wanted)


def mismatches(screen, view, saved, can_hide_cursor=True):
    """What of SCREEN the view does not show, as lines for a failure; none when it shows it all."""
    found = []
    for number, want in rows_of(screen):
        got = view.row(number)
        if want.fullmatch(got) is None if isinstance(want, re.Pattern) else got != want:
            found.append(f"row {number}: {got!r}, expected {want.pattern if isinstance(want, re.Pattern) else want!r}")
    if "cursor" in screen and view.cursor != tuple(screen["cursor"]):
        found.append(f"cursor at {view.cursor}, expected {tuple(screen['cursor'])}")
    visible = screen.get("cursor_visible")
    if visible is not None and view.cursor_visible != visible and (visible or can_hide_cursor):
        found.append("the cursor " + ("is hidden" if visible else "shows"))
    if "same_as" in screen and not view.same(saved[screen["same_as"]]):
        found.append(f"not the screen {screen['same_as']!r} again")
    for name in screen.get("differs_from", []):
        if view.rows == saved[name].rows:
            found.append(f"still the screen {name!r}")
    return found


def steps(listed):
    """The steps with every procedure that they run spelled out."""
    for step in listed:
        if "run" in step:
            yield from steps(TABLE["procedures"][step["run"]])
        else:
            yield step


def run(device, name):
    """Runs the case `name` on the device; raises the device's failure at the first step that fails."""
    saved = {}
    for number, step in enumerate(steps(CASES[name]["steps"]), 1):
        if "type" in step:
            device.type(step["type"])
        elif "enter" in step:
            for value in step["enter"]:
                if value:
                    device.type(value)
                device.keys(["Enter"])
        elif "keys" in step:
            device.keys(step["keys"])
        elif "expect" in step:
            screen = step["expect"]
            what = f"step {number} of {name}: {json.dumps(screen)}"
            view = device.wait(lambda v: not mismatches(screen, v, saved, device.can_hide_cursor), what,
                               screen.get("pause", False))
            if not screen.get("pause", False):
                view = device.settle()
                problems = mismatches(screen, view, saved, device.can_hide_cursor)
                device.check(not problems, f"{what}, once settled:\n" + "\n".join(problems))
            if "save" in step:
                saved[step["save"]] = view
        elif "save" in step:
            saved[step["save"]] = device.settle()
        elif "end" in step:
            device.end(step["end"])
        else:
            raise ValueError(f"step {number} of {name}: no such step {step!r}")
