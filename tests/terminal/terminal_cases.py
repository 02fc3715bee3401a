#!/usr/bin/python3
"""Real-terminal checks of DUNAX in tmux, one case per CTest test.

    terminal_cases.py DUNAX CASE [LOCALE_DIR]

Every case types through tmux, reads the pane back and asserts concrete
screen text, cursor position and visibility, the alternate screen, the exit
status and the terminal settings. `terminal_cases.py --list` prints the case
names; `--make-locale DIR` builds the comma locale that some cases use.
"""

import json
import os
import shlex
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_terminal import (AFTER_MARK, BEFORE_MARK, DEFAULT_TIMEOUT, Failure, Terminal, check,  # noqa: E402
                           expect_equal, expect_match)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import device_cases  # noqa: E402

# -- what the screen shows ---------------------------------------------------

# The screen's texts, shared with the browser tests.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "screen-texts.json"),
          encoding="utf-8") as texts_file:
    TEXTS = json.load(texts_file)
TITLE = TEXTS["title"]
SUBTITLE = TEXTS["subtitle"]
MODE_PROMPT = TEXTS["mode_prompt"]
UNIT_PROMPT = TEXTS["unit_prompt"]
BORDER = TEXTS["border"]
TITLES = TEXTS["header_titles"]
UNITS_MI = TEXTS["header_english"]
UNITS_KM = TEXTS["header_metric"]
ENTRY_BOX = TEXTS["data_entry_box"]
AFTER_BOX = TEXTS["after_row_box"]
FOOTER_UTF8 = TEXTS["help_footer"]

START_ROWS = [TITLE, SUBTITLE, "", "", MODE_PROMPT.rstrip()]
START_CURSOR = (65, 4)  # column 66 of row 5

G_ROW = TEXTS["g_row"]
MESSAGE_1 = TEXTS["message_1"]
SIZE_NOTICE = TEXTS["size_notice"]

# What each terminal type can do, from its terminfo entry.
ALTERNATE_SCREEN = {"xterm-256color": True, "tmux-256color": True, "screen": True, "rxvt": True, "linux": False,
                    "vt100": False, "dunax-long-sgr0": True}
CAN_HIDE_CURSOR = {"xterm-256color": True, "tmux-256color": True, "screen": True, "rxvt": True, "linux": True,
                   "vt100": False, "dunax-long-sgr0": True}

# Entries of the tests' own, compiled into ./terminfo of the pane's directory
# by the shell just before DUNAX. xterm's entry with an sgr0 of 600 bytes:
# the reset on a signal death, which begins with sgr0, must still end with
# rmcup.
OWN_TERMINFO = {"TERMINFO": "terminfo"}
COMPILE_LONG_SGR0 = ("printf '%s\\n' 'dunax-long-sgr0|xterm-256color with a 600-byte sgr0,' "
                     "' sgr0=" + "\\E[0m" * 150 + ", use=xterm-256color,' >long-sgr0.src && "
                     "tic -x -o terminfo long-sgr0.src 2>tic.log")
# A printing terminal, as ncurses-term has 75 (citoh, for one).
COMPILE_HARDCOPY = ("printf '%s\\n' 'dunax-hardcopy|a printing terminal,' ' hc, os, cols#80, bel=^G, cr=\\r, "
                    "cud1=\\n, ind=\\n,' >hardcopy.src && tic -o terminfo hardcopy.src 2>tic.log")

C_UTF8 = {"LANG": "C.UTF-8"}
C_PLAIN = {"LANG": "C", "LC_ALL": "C"}
COMMA_LOCALE = "fr_FR.UTF-8"


def at(column, text, width=80):
    """`text` placed from `column` (counted from 1) on an otherwise blank row."""
    return (" " * (column - 1) + text)[:width].rstrip()


def beside(left, column, text):
    return (left.ljust(column - 1) + text).rstrip()


# -- steps shared by the cases -----------------------------------------------

def expect_start_rows(t, what="start screen"):
    """The title, the subtitle and the mode prompt with the cursor after it, the rest blank."""
    snap = t.wait(lambda s: s.row(5) == START_ROWS[4] and s.cursor == START_CURSOR, what)
    for number, text in enumerate(START_ROWS, 1):
        expect_equal(snap.row(number), text.rstrip(), f"{what}, row {number}")
    for number in range(6, 26):
        expect_equal(snap.row(number), "", f"{what}, row {number}")
    check(snap.cursor_visible, f"{what}: the cursor is hidden")
    return snap


def expect_start_screen(t, what="start screen"):
    snap = expect_start_rows(t, what)
    expect_equal((snap.width, snap.height), (80, 25), f"{what}: pane size")
    expect_equal(snap.alternate, ALTERNATE_SCREEN[t.term], f"{what}: alternate screen")
    return snap


def begin_table(t, mode="g", unit="m", label="lbl", expect_start=expect_start_screen):
    """From the start screen, as expect_start finds it, to the first cell of row 10."""
    expect_start(t)
    t.type(mode)
    snap = t.wait(lambda s: s.row(6) == UNIT_PROMPT.rstrip() and s.cursor == (48, 5), "the unit prompt")
    expect_equal(snap.row(5), MODE_PROMPT + mode, "mode prompt with its echo")
    t.type(unit)
    t.wait(lambda s: s.row(4) == " Label:" and s.cursor == (9, 3), "the label prompt")
    t.type(label)
    t.keys("Enter")
    snap = t.wait(lambda s: s.row(10) == " |" and s.cursor == (3, 9), "the first cell of row 10")
    expect_equal(snap.row(4)[:69].rstrip(), " Label:  " + label, "the label on row 4")
    expect_match(r"\d\d/\d\d/\d{4}", snap.row(4)[69:], "the date at columns 70 to 79")
    units = UNITS_MI if unit == "m" else UNITS_KM
    expect_equal(snap.row(5), at(71, ENTRY_BOX[0]), "row 5")
    for number, text in zip(range(6, 10), [BORDER, TITLES, units, BORDER]):
        expect_equal(snap.row(number), beside(text, 71, ENTRY_BOX[number - 5]), f"header row {number}")
    check(snap.cursor_visible, "the cursor is hidden in a cell")
    return snap


def type_cells(t, *values):
    for value in values:
        t.type(value)
        t.keys("Enter")


def expect_row_done(t, row):
    """Row 10 finished: the bottom border below it, the after-row box beside it."""
    def done(s):
        return (s.row(10) == beside(row, 71, AFTER_BOX[5]) and s.row(11) == BORDER and s.cursor == (74, 9)
                and all(s.row(number).endswith(AFTER_BOX[number - 5]) for number in range(5, 10)))
    # A console may show the rows as they change one by one: the state as a whole is waited for.
    return t.wait(done, "the finished row on row 10, the bottom border under it and the cursor in the after-row box")


def expect_given_back(t, status):
    """DUNAX has ended: its status, the settings and the screen it leaves."""
    expect_equal(t.status(), status, "exit status")
    expect_equal(t.file("stty.after"), t.file("stty.before"), "stty -g after against before")
    snap = t.wait(lambda s: AFTER_MARK in s.text(), "the shell to go on")
    check(snap.cursor_visible, "the cursor is left hidden\n" + snap.show())
    check(not snap.alternate, "the alternate screen is left on\n" + snap.show())
    check(not snap.keypad, "the keypad is left in application mode\n" + snap.show())
    if ALTERNATE_SCREEN[t.term]:
        expect_equal(snap.text().rstrip("\n"), BEFORE_MARK + "\n" + AFTER_MARK,
                     "the shell's screen after DUNAX")
    return snap


def quit_from_start(t):
    expect_start_screen(t, "start screen before Q")
    t.type("q")
    return expect_given_back(t, 0)


# -- the cases every device runs ---------------------------------------------

# The table's key names as tmux names them.
TMUX_KEYS = {"Enter": "Enter", "Esc": "Escape", "Backspace": "BSpace", "Up": "Up", "Down": "Down", "Left": "Left",
             "Right": "Right", "PgUp": "PPage", "PgDn": "NPage", "Home": "Home", "End": "End", "Ins": "IC",
             "Del": "DC", "Ctrl-C": "C-c"}


class PaneDevice:
    """The program in a tmux pane, as the shared cases drive a device.

    `settle` waits until the program waits for a key and returns the pane; `given_back` checks the end
    with a status; `invariant` checks every settled pane.
    """

    def __init__(self, t, settle, given_back, invariant=lambda snap: None):
        self.t = t
        self._settle = settle
        self._given_back = given_back
        self._invariant = invariant
        self.can_hide_cursor = CAN_HIDE_CURSOR.get(t.term, True)
        self.check = check

    @staticmethod
    def view(snap):
        x, y = snap.cursor
        return device_cases.View([snap.row(n) for n in range(1, 26)], (x + 1, y + 1), snap.cursor_visible)

    def type(self, text):
        self.t.type(text)

    def keys(self, names):
        self.t.keys(*[TMUX_KEYS[n] for n in names])

    def wait(self, holds, what, pause):
        return self.view(self.t.wait(lambda s: holds(self.view(s)), what, timeout=15 if pause else DEFAULT_TIMEOUT))

    def settle(self):
        snap = self._settle()
        self._invariant(snap)
        return self.view(snap)

    def end(self, status):
        self._given_back(status)


def expect_full_screen(t, snap):
    """While DUNAX runs here: an 80 x 25 pane, on the alternate screen where the terminal has one."""
    expect_equal((snap.width, snap.height), (80, 25), "pane size")
    expect_equal(snap.alternate, ALTERNATE_SCREEN[t.term], "alternate screen")


def shared_case(name):
    def run(t):
        device_cases.run(PaneDevice(t, t.wait_settled, lambda status: expect_given_back(t, status),
                                    lambda snap: expect_full_screen(t, snap)), name)
    run.__doc__ = device_cases.CASES[name]["doc"]
    return run


# -- the terminal's own cases ------------------------------------------------

def ctrl_h(t):
    """Ctrl-H, the code 8 that some terminals send for Backspace, rubs out in a cell."""
    begin_table(t)
    t.type("17")
    t.wait_row(10, " | 17")
    t.keys("C-h")
    snap = t.wait(lambda s: s.cursor == (4, 9), "Ctrl-H")
    expect_equal(snap.row(10), " | 1", "Ctrl-H rubs out the 7")
    t.type("s")
    quit_from_start(t)


# Exit paths: how DUNAX is brought to an end, from which state, the status.
def in_cell(t):
    begin_table(t)
    t.type("12")
    t.wait_row(10, " | 12")
    t.wait_settled()


def in_label(t):
    expect_start_screen(t)
    t.type("gk")
    t.wait(lambda s: s.row(4) == " Label:", "the label prompt")
    t.type("SH")  # letters of the label, not commands
    t.wait_row(4, " Label:  SH")
    t.wait_settled()


def in_help(t):
    begin_table(t)
    t.type("h")
    snap = t.wait(lambda s: s.row(25) == FOOTER_UTF8, "a help page")
    check(not snap.cursor_visible, "the cursor shows on a help page")
    t.wait_settled()


def in_message(t):
    begin_table(t)
    t.type("3")
    t.keys("Enter")
    snap = t.wait_row(10, MESSAGE_1)
    check(not snap.cursor_visible, "the cursor shows while the message stands")


def exit_case(setup, end, status):
    def run(t):
        setup(t)
        end(t)
        expect_given_back(t, status)
    run.__doc__ = f"{end.__name__} from {setup.__name__}: terminal given back"
    return run


def ctrl_c(t):
    t.keys("C-c")


def send(sig):
    def end(t):
        t.signal(sig)
    end.__name__ = signal.Signals(sig).name
    return end


def close_pane(own_session):
    def run(t):
        in_cell(t)
        closed = time.monotonic()
        t.tmux("kill-pane", "-t", "t")
        check(t.wait_gone(1.0), "DUNAX still runs one second after its terminal closed")
        print(f"DUNAX ended {1000 * (time.monotonic() - closed):.0f} ms after its terminal closed")
    run.__doc__ = "the terminal closed under DUNAX" + (", no hang-up signal" if own_session else "")
    return run


def refusal(expect_in_message):
    def run(t):
        expect_equal(t.status(), 1, "exit status")
        errors = t.file("stderr")
        lines = errors.splitlines()
        check(len(lines) == 1 and errors.endswith("\n"), f"one line on standard error, got {errors!r}")
        check(lines[0].startswith("dunax: ") and expect_in_message in lines[0],
              f"the reason names {expect_in_message!r}: {lines[0]!r}")
        check(lines[0].isprintable() and lines[0].isascii(), f"a control character in the reason: {lines[0]!r}")
        expect_equal(t.file("stty.after"), t.file("stty.before"), "stty -g after against before")
        if t.stdout is not None:
            expect_equal(t.file(t.stdout), "", "what went to the redirected standard output")
        snap = t.wait(lambda s: AFTER_MARK in s.text(), "the shell to go on")
        expect_equal(snap.text().rstrip("\n"), BEFORE_MARK + "\n" + AFTER_MARK, "screen after the refusal")
        expect_equal(snap.cursor, (0, 2), "cursor after the refusal")
        check(snap.cursor_visible and not snap.alternate and not snap.keypad,
              "terminal modes after the refusal\n" + snap.show())
    run.__doc__ = "refused with one line on standard error"
    return run


def two_terminals(end, status):
    def run(t):
        begin_table(t)  # typed into the input pane: each key read as it is typed
        t.type("12")
        t.wait_row(10, " | 12")
        typed_on = t.tmux("capture-pane", "-p", "-t", "in")
        expect_equal(typed_on.strip(), "", "what the input terminal echoed")
        end(t)
        expect_given_back(t, status)
        expect_equal(t.file("stty.input.after"), t.file("stty.input.before"), "the input terminal's stty -g")
    run.__doc__ = f"Standard input on another terminal than the output: keys unechoed, both terminals given back after {end.__name__}"
    return run


def quit_by_keys(t):
    t.type("s")
    expect_start_screen(t)
    t.type("q")


def resize(t):
    """Too small a window shows a notice; large enough again, the same screen."""
    begin_table(t)
    type_cells(t, "1")
    t.type("19")
    before = t.wait(lambda s: s.row(10) == " |  1.000  | 19", "two digits of the effective field")
    before = t.wait_settled()
    for width, height in [(60, 20), (79, 25), (80, 24)]:
        t.resize(width, height)
        snap = t.wait(lambda s: (s.width, s.height) == (width, height) and s.row(1) == SIZE_NOTICE,
                      f"the notice at {width} x {height}")
        snap = t.wait_settled()
        rows = [snap.row(n) for n in range(1, height + 1)]
        expect_equal(rows[0], SIZE_NOTICE, "notice")
        check(all(r == "" for r in rows[4:]) and all(r.isprintable() for r in rows[:4]),
              f"nothing but the notice at {width} x {height}\n{snap.show()}")
        check("Ctrl-C" in snap.text() or "larger" in snap.text(), "the notice tells what to do\n" + snap.show())
        if width == 60:  # Ctrl-L redraws the notice too, over what another program wrote
            notice = snap
            tty = t.tmux("display", "-p", "-t", "t", "#{pane_tty}").strip()
            with open(tty, "w") as f:
                f.write("\x1b[2;3Hwall message\x1b[10;1Hjob 1 done")
            t.wait(lambda s: "wall message" in s.row(2), "the other program's text on the notice")
            t.keys("C-l")
            t.wait(lambda s: s.text() == notice.text(), "the notice redrawn after Ctrl-L")
        t.resize(80, 25)
        snap = t.wait(lambda s: (s.width, s.height) == (80, 25) and s.text() == before.text(),
                      f"the screen redrawn after {width} x {height}")
        expect_equal(snap.cursor, before.cursor, "cursor after the resize")
        check(snap.cursor_visible, "the cursor is hidden after the resize")
    t.resize(100, 30)
    snap = t.wait(lambda s: (s.width, s.height) == (100, 30), "the larger window")
    snap = t.wait_settled()
    expect_equal(snap.text(), before.text() + "\n" * 5, "a larger window shows the screen at its top left")
    expect_equal(snap.cursor, before.cursor, "cursor in the larger window")
    t.resize(80, 25)
    t.wait(lambda s: (s.width, s.height) == (80, 25), "back to 80 x 25")
    t.type("0")
    t.keys("Enter")
    t.wait(lambda s: s.row(10) == " |  1.000  |  190.00 |" and s.cursor == (23, 9), "the effective field accepted")
    type_cells(t, "8", "15", "10")
    expect_row_done(t, G_ROW)
    t.type("s")
    quit_from_start(t)


def start_small(t):
    """Started in too small a window: the notice, then the start screen."""
    snap = t.wait(lambda s: s.row(1) == SIZE_NOTICE, "the notice")
    expect_equal((snap.width, snap.height), (70, 20), "the small window")
    t.resize(80, 25)
    expect_start_screen(t, "start screen once the window is large enough")
    quit_from_start(t)


def matrix(t):
    """Start screen, a typed row, the help footer and its arrows, Q."""
    begin_table(t)
    type_cells(t, "1", "190", "8", "15", "10")
    done = expect_row_done(t, G_ROW)
    t.type("h")
    page = t.wait(lambda s: s.row(25).startswith("PRESS: "), "the help footer")
    footer = t.row_as_shown(25)
    if t.env.get("LC_ALL") == "C":
        match = expect_match(r"PRESS: <ENTER> <(.)> <Pg Dn> <(.)> <Pg Up> <Esc>", footer, "footer")
        check(match.group(1) in "↓v" and match.group(2) in "↑^", f"the arrows of the footer: {footer!r}")
    else:
        expect_equal(footer, FOOTER_UTF8, "footer")
    if CAN_HIDE_CURSOR[t.term]:
        check(not page.cursor_visible, "the cursor shows on a help page")
    t.keys("Escape")
    t.wait(lambda s: s.row(25) == "", "the table back")
    snap = t.wait_settled()  # the rows come back one by one
    expect_equal(snap.text(), done.text(), "screen after the help pager")
    expect_equal(snap.cursor, done.cursor, "cursor after the help pager")
    t.type("s")
    quit_from_start(t)

def stray_keys(t):
    """Keys the terminal type does not list, and modified keys, type nothing."""
    begin_table(t)
    t.type("1")
    t.keys("Home", "End", "IC", "DC", "PPage", "NPage", "F4", "F5", "F12", "C-Up", "S-Right", "M-Left")
    t.type("2")
    t.wait_row(10, " | 12")
    t.wait_settled()
    snap = t.snapshot()
    expect_equal(snap.row(10), " | 12", "nothing typed by the keys between the digits")
    expect_equal(snap.cursor, (5, 9), "cursor after two digits")


def stop_and_resume(t):
    """Stopped, resized while stopped, resumed, resized again: DUNAX goes on."""
    begin_table(t)
    t.type("12")
    before = t.wait_row(10, " | 12")
    before = t.wait_settled()
    for stop in (signal.SIGTSTP, signal.SIGSTOP, signal.SIGTSTP):
        t.signal(stop)
        t.wait(lambda s: t.process_state() == "T", f"DUNAX stopped by {signal.Signals(stop).name}")
        t.resize(100, 30)
        t.wait(lambda s: (s.width, s.height) == (100, 30), "the window resized while DUNAX is stopped")
        t.resume()
        t.wait(lambda s: t.process_state() != "T", "DUNAX resumed")
        t.wait_settled()  # back to reading keys in the larger window
        t.resize(80, 25)
        snap = t.wait(lambda s: (s.width, s.height) == (80, 25) and s.text() == before.text(),
                      f"the screen back after {signal.Signals(stop).name}, a resize, SIGCONT and a resize")
        expect_equal(snap.cursor, before.cursor, "cursor after the resume")
        # The fault came a moment after the screen was back: a read that
        # failed with no hang-up behind it.
        check(not t.wait_gone(1.0), f"DUNAX ended after {signal.Signals(stop).name}, a resize, the resume "
              f"and a resize (status {t.file('status')})")
    t.type("3")
    t.wait_row(10, " | 123")
    t.keys("Enter")
    t.wait(lambda s: s.row(10) == " |  1.000  |" or s.row(10) == MESSAGE_1, "the frequency entered")
    t.type("s")
    quit_from_start(t)


NON_BLOCKING_STDIN = shlex.quote(sys.executable) + (" -c 'import fcntl, os; "
                                                    "fcntl.fcntl(0, fcntl.F_SETFL, fcntl.fcntl(0, fcntl.F_GETFL) | os.O_NONBLOCK)'")


def non_blocking_start(t):
    """Standard input left non-blocking by an earlier program: DUNAX waits for keys."""
    expect_start_screen(t)
    t.wait_settled()
    check(t.alive(), "DUNAX ended at the start on a non-blocking standard input")
    begin_table(t)
    type_cells(t, "1", "190", "8", "15", "10")
    expect_row_done(t, G_ROW)
    t.type("s")
    quit_from_start(t)


def keypad(t):
    """The numeric keypad, left numeric, types the characters its keys show; its Enter is Enter."""
    snap = expect_start_screen(t)
    # In application mode PuTTY's - * / would send what xterm's entry names F2 to F4.
    check(not snap.keypad, "the keypad or the cursor keys put in application mode")
    type_on_keypad(t)


def keypad_in_application_mode(t):
    """A keypad that another program left in application mode types what its keys show, whatever the entry names their strings."""
    snap = expect_start_screen(t)
    check(snap.keypad, "the keypad not in application mode, as the program before left it")
    type_on_keypad(t)


def type_on_keypad(t):
    """From the start screen: a label and a frequency typed on the keypad."""
    t.type("g")
    t.wait(lambda s: s.row(6) == UNIT_PROMPT.rstrip(), "the unit prompt")
    t.type("m")
    t.wait(lambda s: s.row(4) == " Label:", "the label prompt")
    t.keys("KP7", "KP8", "KP9", "KP/", "KP4", "KP5", "KP6", "KP*", "KP1", "KP2", "KP3", "KP-", "KP0", "KP.", "KP+")
    t.wait_row(4, " Label:  789/456*123-0.+")
    t.keys("KPEnter")
    t.wait(lambda s: s.row(10) == " |" and s.cursor == (3, 9), "the first cell after the keypad's Enter")
    t.keys("KP1", "KP.", "KP5")
    t.wait_row(10, " | 1.5")
    t.keys("KPEnter")
    snap = t.wait(lambda s: s.cursor == (13, 9), "the second cell")
    expect_equal(snap.row(10), " |  1.500  |", "the frequency typed on the keypad")
    t.type("s")
    quit_from_start(t)


def send_bytes(t, data):
    """Bytes into the pane as the terminal would send them."""
    t.tmux("send-keys", "-t", "t", "-H", *[f"{b:02x}" for b in data])


def cr_lf(t):
    """CR LF is one Enter: a row filled with CR LF line ends, and the next row begun."""
    begin_table(t)
    send_bytes(t, b"1\r\n190\r\n8\r\n15\r\n10\r\n")
    expect_row_done(t, G_ROW)
    send_bytes(t, b"\r\n")
    t.wait(lambda s: s.cursor == (3, 10), "the first cell of the next row")
    snap = t.wait_settled()
    expect_equal(snap.cursor, (3, 10), "the cursor stays in the next row's first cell")
    expect_equal(snap.row(11), " |", "the next row, empty")
    t.type("1")
    t.wait(lambda s: s.row(11) == " | 1", "a digit in the next row")
    send_bytes(t, b"\r\x00")  # CR NUL, as some terminals send Enter
    t.wait(lambda s: s.cursor == (13, 10), "the second cell of the next row")
    t.type("s")
    quit_from_start(t)


MOUSE_REPORTS = [
    b"\x1b[<0;10;5M", b"\x1b[<0;10;5m", b"\x1b[<35;120;40M",  # SGR: press, release, motion
    b"\x1b[M !!", b"\x1b[M#\xff\xff",  # X10: three bytes after ESC [ M, any values
    b"\x1b[32;10;5M",  # urxvt
]


def mouse_reports(t):
    """Mouse reports of a terminal left with mouse tracking on type nothing."""
    begin_table(t)
    t.type("1")
    t.wait_row(10, " | 1")
    for report in MOUSE_REPORTS:
        send_bytes(t, report)
    t.type("2")
    t.wait_row(10, " | 12")
    snap = t.wait_settled()
    expect_equal(snap.row(10), " | 12", "the cell after the mouse reports")
    expect_equal(snap.cursor, (5, 9), "cursor after two digits")
    t.keys("Enter")
    t.wait(lambda s: s.row(10) == MESSAGE_1, "message 1 for 12 MHz")
    t.type("s")
    quit_from_start(t)


def repaint(t):
    """Ctrl-L redraws the whole screen over what another program wrote on it."""
    begin_table(t)
    t.type("12")
    t.wait_row(10, " | 12")
    before = t.wait_settled()
    tty = t.tmux("display", "-p", "-t", "t", "#{pane_tty}").strip()
    with open(tty, "w") as f:
        f.write("\x1b[3;5HBroadcast message from root\x1b[15;1H\x1b[2Kjob 1 done\x1b[25;70Hxx")
    t.wait(lambda s: "Broadcast message" in s.row(3), "the other program's text")
    t.keys("C-l")
    snap = t.wait(lambda s: s.text() == before.text(), "the screen redrawn after Ctrl-L")
    expect_equal(snap.cursor, before.cursor, "cursor after Ctrl-L")
    check(snap.cursor_visible, "the cursor is hidden after Ctrl-L")
    t.type("3")  # Ctrl-L typed nothing into the cell
    t.wait_row(10, " | 123")
    t.type("h")
    page = t.wait(lambda s: s.row(25) == FOOTER_UTF8, "a help page")
    with open(tty, "w") as f:
        f.write("\x1b[1;1H\x1b[2Kwall")
    t.wait(lambda s: s.row(1) == "wall", "the other program's text on the help page")
    t.keys("C-l")
    t.wait(lambda s: s.text() == page.text(), "the help page redrawn after Ctrl-L")
    t.keys("Escape")
    t.wait(lambda s: s.row(10) == " | 123", "the table back")
    t.type("s")
    quit_from_start(t)


def escape_delay(t):
    """ESCDELAY set to nothing usable: a lone Esc is not held for a second."""
    expect_start_screen(t)
    t.type("h")
    t.wait(lambda s: s.row(25) == FOOTER_UTF8, "the first help page")
    t.keys("Escape")
    # Typed well after the Esc, yet within the second that ncurses would
    # wait: with that wait they would join it as the down arrow, page 2.
    time.sleep(0.6)
    t.type("[B")
    snap = expect_start_screen(t, "start screen after Esc")
    t.wait_settled()
    expect_start_screen(t, "start screen after Esc and two keys")
    quit_from_start(t)


# -- the terminal's own cases: Alt, replies, the screen left after Q ----------

def expect_unmoved(t, before, what):
    """DUNAX still waits for a key on the screen `before`, exactly as it was."""
    snap = t.wait_settled()
    check(t.alive(), f"DUNAX ended after {what}")
    expect_equal(snap.text(), before.text(), f"screen after {what}")
    expect_equal(snap.cursor, before.cursor, f"cursor after {what}")


def alt_keys(t):
    """Alt-q at the calculation prompt and Alt-s after a row: keys the PC does not know, dropped."""
    before = expect_start_screen(t)
    t.keys("M-q")
    expect_unmoved(t, before, "Alt-q at the calculation prompt")
    send_bytes(t, b"\x1b\x1b[6~")  # Alt-PgDn as rxvt-unicode sends it
    expect_unmoved(t, before, "Alt-PgDn at the calculation prompt")
    begin_table(t)
    type_cells(t, "1", "190", "8", "15", "10")
    done = expect_row_done(t, G_ROW)
    t.keys("M-s")
    expect_unmoved(t, done, "Alt-s after a row")
    t.keys("M-DC")
    expect_unmoved(t, done, "Alt-Delete after a row")
    t.type("s")
    quit_from_start(t)


def alt_and_reply_introducers(t):
    """Alt with ], P, X, ^ or _, which begins a terminal's reply, drops only itself: what comes after a pause is typed."""
    def alt_then_pause(key):
        t.keys(key)
        time.sleep(0.3)  # beyond the escape delay, 100 ms
        t.wait_settled()
    expect_start_screen(t)
    t.type("g")
    t.wait(lambda s: s.row(6) == UNIT_PROMPT.rstrip(), "the unit prompt")
    t.type("m")
    t.wait(lambda s: s.row(4) == " Label:", "the label prompt")
    for letter, key in zip("abcde", ["M-]", "M-P", "M-X", "M-^", "M-_"]):
        t.type(letter)
        alt_then_pause(key)
    t.type("f")
    t.wait_row(4, " Label:  abcdef")
    t.keys("Enter")
    t.wait(lambda s: s.row(10) == " |" and s.cursor == (3, 9), "the first cell")
    alt_then_pause("M-]")
    t.type("1")
    t.keys("Enter")
    t.wait(lambda s: s.row(10) == " |  1.000  |" and s.cursor == (13, 9), "the frequency typed after Alt-]")
    t.type("s")
    quit_from_start(t)


def replies(t):
    """A late reply to another program's query, an OSC or a DCS string, types and selects nothing."""
    before = expect_start_screen(t)
    send_bytes(t, b"\x1b]11;rgb:0000/0000/0000\x07")
    expect_unmoved(t, before, "a colour reply at the calculation prompt")
    t.type("g")
    unit = t.wait(lambda s: s.row(6) == UNIT_PROMPT.rstrip() and s.cursor == (48, 5), "the unit prompt")
    send_bytes(t, b"\x1bP1$r0m\x1b\\")
    send_bytes(t, b"\x9b\x41")  # an 8-bit control sequence
    expect_unmoved(t, unit, "a DCS reply and an 8-bit CSI at the unit prompt")
    t.type("s")
    quit_from_start(t)


def screen_left_after_q(t):
    """Without an alternate screen the screen DUNAX leaves shows the Q echoed at the calculation prompt."""
    expect_start_screen(t)
    t.type("q")
    snap = expect_given_back(t, 0)
    check((MODE_PROMPT + "q").rstrip() in [snap.row(n) for n in range(1, 26)],
          "the calculation prompt with its echoed q on the screen left after Q\n" + snap.show())


# name: (case, terminal type, locale variables, extra Terminal arguments)
CASES = {
    "ctrl-h": (ctrl_h, "xterm-256color", C_UTF8, {}),
    "stray-keys.xterm": (stray_keys, "xterm-256color", C_UTF8, {}),
    "stray-keys.vt100": (stray_keys, "vt100", C_UTF8, {}),
    "stray-keys.linux": (stray_keys, "linux", C_UTF8, {}),
    "exit.ctrl-c": (exit_case(in_cell, ctrl_c, 128 + signal.SIGINT), "xterm-256color", C_UTF8, {}),
    "exit.ctrl-c-label": (exit_case(in_label, ctrl_c, 128 + signal.SIGINT), "xterm-256color", C_UTF8, {}),
    "exit.sigterm": (exit_case(in_help, send(signal.SIGTERM), 128 + signal.SIGTERM), "xterm-256color", C_UTF8, {}),
    "exit.sighup": (exit_case(in_cell, send(signal.SIGHUP), 128 + signal.SIGHUP), "xterm-256color", C_UTF8, {}),
    "exit.sigint": (exit_case(in_message, send(signal.SIGINT), 128 + signal.SIGINT), "xterm-256color", C_UTF8, {}),
    "exit.sigabrt": (exit_case(in_cell, send(signal.SIGABRT), 128 + signal.SIGABRT), "xterm-256color", C_UTF8, {}),
    "exit.sigterm-long-reset": (exit_case(in_help, send(signal.SIGTERM), 128 + signal.SIGTERM), "dunax-long-sgr0",
                                {**C_UTF8, **OWN_TERMINFO}, {"before": COMPILE_LONG_SGR0}),
    "cr-lf": (cr_lf, "xterm-256color", C_UTF8, {}),
    "mouse.xterm": (mouse_reports, "xterm-256color", C_UTF8, {}),
    "mouse.tmux": (mouse_reports, "tmux-256color", C_UTF8, {}),
    "mouse.vt100": (mouse_reports, "vt100", C_UTF8, {}),
    "repaint": (repaint, "xterm-256color", C_UTF8, {}),
    "escdelay.empty": (escape_delay, "xterm-256color", {**C_UTF8, "ESCDELAY": ""}, {}),
    "escdelay.invalid": (escape_delay, "xterm-256color", {**C_UTF8, "ESCDELAY": "soon"}, {}),
    "two-terminals.q": (two_terminals(quit_by_keys, 0), "xterm-256color", C_UTF8, {"input_pane": True}),
    "two-terminals.sigterm": (two_terminals(send(signal.SIGTERM), 128 + signal.SIGTERM), "xterm-256color", C_UTF8,
                              {"input_pane": True}),
    "exit.closed": (close_pane(False), "xterm-256color", C_UTF8, {}),
    "exit.closed-no-hangup": (close_pane(True), "xterm-256color", C_UTF8, {"own_session": True}),
    "refuse.dumb": (refusal("dumb"), "dumb", C_UTF8, {}),
    "refuse.unknown-term": (refusal("nonexistent-term"), "nonexistent-term", C_UTF8, {}),
    "refuse.hardcopy": (refusal("the terminal 'dunax-hardcopy' cannot move the cursor"), "dunax-hardcopy",
                        {**C_UTF8, **OWN_TERMINFO}, {"before": COMPILE_HARDCOPY}),
    "refuse.control-characters": (refusal("unknown terminal type '\\x1b]2;pwned\\x07'"), "\x1b]2;pwned\x07", C_UTF8,
                                  {}),
    "refuse.no-term": (refusal("TERM"), None, C_UTF8, {}),
    "refuse.stdin": (refusal("terminal"), "xterm-256color", C_UTF8, {"stdin": "/dev/null"}),
    "refuse.stdout": (refusal("terminal"), "xterm-256color", C_UTF8, {"stdout": "out"}),
    "resize": (resize, "xterm-256color", C_UTF8, {}),
    "resize.start-small": (start_small, "xterm-256color", C_UTF8, {"width": 70, "height": 20}),
    "stop-and-resume": (stop_and_resume, "xterm-256color", C_UTF8, {"job_control": True}),
    "non-blocking-stdin": (non_blocking_start, "xterm-256color", C_UTF8, {"before": NON_BLOCKING_STDIN}),
    "alt-keys": (alt_keys, "xterm-256color", C_UTF8, {}),
    "alt-reply-introducers": (alt_and_reply_introducers, "xterm-256color", C_UTF8, {}),
    "replies": (replies, "xterm-256color", C_UTF8, {}),
    "screen-after-q.linux": (screen_left_after_q, "linux", C_UTF8, {}),
    "screen-after-q.vt100": (screen_left_after_q, "vt100", C_UTF8, {}),
}
# The cases every device runs, each under xterm, and some under other terminal types and locales too.
for _name in device_cases.CASES:
    CASES[_name] = (shared_case(_name), "xterm-256color", C_UTF8, {})
for _name, _variant, _term, _env in [("start-and-keys", "vt100", "vt100", C_UTF8),
                                     ("start-and-keys", "comma-locale", "xterm-256color", {"LC_ALL": COMMA_LOCALE}),
                                     ("help", "linux", "linux", C_UTF8), ("help", "vt100", "vt100", C_UTF8),
                                     ("second-codes", "vt100", "vt100", C_UTF8)]:
    CASES[f"{_name}.{_variant}"] = (shared_case(_name), _term, _env, {})
for _term in ["xterm-256color", "tmux-256color", "linux", "vt100"]:
    CASES[f"matrix.{_term}.utf8"] = (matrix, _term, C_UTF8, {})
    CASES[f"matrix.{_term}.c"] = (matrix, _term, C_PLAIN, {})
for _term in ["xterm-256color", "tmux-256color", "screen", "rxvt", "linux", "vt100"]:
    CASES[f"keypad.{_term}"] = (keypad, _term, C_UTF8, {})
for _term in ["xterm-256color", "vt100"]:  # vt100's entry names the keypad's 4 to 8 and comma F5 to F10
    CASES[f"keypad-application.{_term}"] = (keypad_in_application_mode, _term, C_UTF8,
                                            {"before": "printf '\\033='"})
# Every signal whose default action ends the process gives the terminal back
# first, from a screen with the cursor hidden (the help pager, a message) or
# shown (a cell).
for _sig, _setup in [(signal.SIGUSR1, in_help), (signal.SIGUSR2, in_message), (signal.SIGALRM, in_help),
                     (signal.SIGXCPU, in_cell), (signal.SIGXFSZ, in_help), (signal.SIGPROF, in_message),
                     (signal.SIGVTALRM, in_help), (signal.SIGTRAP, in_cell), (signal.SIGSYS, in_help),
                     (signal.SIGIO, in_cell), (signal.SIGPWR, in_help), (signal.SIGSTKFLT, in_cell),
                     (signal.SIGQUIT, in_help), (signal.SIGPIPE, in_cell),
                     (signal.SIGRTMIN, in_help), (signal.SIGRTMAX, in_message)]:
    CASES[f"exit.{signal.Signals(_sig).name.lower()}"] = (exit_case(_setup, send(_sig), 128 + _sig),
                                                          "xterm-256color", C_UTF8, {})


def decimal_point(directory):
    probe = subprocess.run(["locale", "decimal_point"], capture_output=True, text=True,
                           env={"LOCPATH": directory, "LC_ALL": COMMA_LOCALE, "PATH": "/usr/bin:/bin"})
    return probe.stdout.strip() if probe.stderr == "" else probe.stderr.strip()


def make_locale(directory):
    """A locale with the decimal comma, built once into `directory` (no root needed)."""
    if decimal_point(directory) == ",":
        return
    os.makedirs(directory, exist_ok=True)
    subprocess.run(["localedef", "-i", "fr_FR", "-f", "UTF-8", os.path.join(directory, COMMA_LOCALE)],
                   check=True)
    found = decimal_point(directory)
    check(found == ",", f"the locale built in {directory} has no decimal comma: {found!r}")


def main(argv):
    if argv[1:2] == ["--list"]:
        print("\n".join(CASES))
        return 0
    if argv[1:2] == ["--make-locale"]:
        make_locale(argv[2])
        return 0
    dunax, name = argv[1], argv[2]
    case, term, env, extra = CASES[name]
    env = dict(env)
    if env.get("LC_ALL") == COMMA_LOCALE:
        check(len(argv) > 3, "the comma locale needs its directory")
        env["LOCPATH"] = os.path.abspath(argv[3])
    return run_case(Terminal(dunax, term=term, env=env, **extra), name, case)


def run_case(t, name, case):
    """Runs one case in the pane `t`: the exit status for CTest, and a line that says how it went."""
    started = time.monotonic()
    with t:
        try:
            case(t)
        except Failure as failure:
            print(f"FAIL {name}: {case.__doc__}\n{failure}", file=sys.stderr)
            return 1
    print(f"ok {name} ({time.monotonic() - started:.1f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
