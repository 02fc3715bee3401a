#!/usr/bin/python3
"""dunax.exe under wine64 in an 80 x 25 tmux pane, one case per CTest test.

    wine_cases.py WINE_RUN PREFIX CONSOLE_OWNER DUNAX_EXE CASE

WINE_RUN PREFIX runs a Windows program in that wine prefix. The console
owner starts dunax.exe in its console, as cmd would, and reports afterwards
which screen buffer is active and how the input mode and the cursor were
left. `wine_cases.py --list` prints the case names.
"""

import os
import shlex
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal"))
import terminal_cases  # noqa: E402
from terminal_cases import SIZE_NOTICE, PaneDevice, device_cases, run_case  # noqa: E402
from tmux_terminal import (AFTER_MARK, POLL_INTERVAL, Terminal, check, expect_equal, expect_match,  # noqa: E402
                           process_state)

# The pane's size and alternate screen are wine's console's, not dunax.exe's:
# the start screen is its rows alone.
expect_start_screen = terminal_cases.expect_start_rows

OWNER_MARK = "console owner's screen before dunax"  # the console owner's own line
KEYS_FILE = "keys"  # key events for the console owner to write into the console
CONTROL_C_EXIT = 0xC000013A  # how Windows ends a program by Ctrl-C or Ctrl-Break
SETTLE = 0.3  # seconds the pane must stand unchanged to count as settled
# In the environment of every process that a case starts, wine's own among
# them: wine hands its environment on to the Windows programs it starts, and
# to wine's console (conhost.exe), which are no children of the case.
CASE_MARK = "DUNAX_WINE_CASE"


def settled(t, timeout=10.0):
    """The pane once it has stood unchanged for SETTLE seconds.

    Under wine the program waits for keys in wineserver, not in a read of
    the terminal, so the screen alone tells that it is done.
    """
    deadline = time.monotonic() + timeout
    snap = t.snapshot()
    since = time.monotonic()
    while time.monotonic() - since < SETTLE:
        check(time.monotonic() < deadline, f"the pane did not settle in {timeout} s\n{snap.show()}")
        time.sleep(0.05)
        now = t.snapshot()
        if now.show() != snap.show():
            snap, since = now, time.monotonic()
    return snap


def begin_table(t, label="lbl"):
    """From the start screen to the first cell of row 10, mode G, miles."""
    return terminal_cases.begin_table(t, mode="g", unit="m", label=label, expect_start=expect_start_screen)


def expect_given_back(t, status):
    """dunax.exe has ended: its status, and the console as its owner finds it."""
    unix_status = t.status()
    report = t.wait_file("report").splitlines()
    expect_equal(report[0], f"status {status:#x}", "exit status, as the console owner saw it")
    expect_equal(unix_status, status & 0xFF, "exit status, as the shell saw it")
    expect_equal(report[1], "active row 1: " + OWNER_MARK, "the owner's screen buffer active again")
    before, after = expect_match(r"input mode before (\S+) after (\S+)", report[2], "input mode").groups()
    expect_equal(after, before, "the console's input mode afterwards")
    cursor = expect_match(r"cursor before (\d+ \d+) after (\d+ \d+)", report[3], "cursor").groups()
    expect_equal(cursor[1], cursor[0], "the cursor's visibility and size afterwards")
    t.wait(lambda s: AFTER_MARK in s.text(), "the shell to go on")
    # Wine's console is a process of its own that puts the terminal's modes
    # back as it ends, which may be a moment after the program has ended.
    expect_equal(terminal_modes(t, t.file("stty.before")), t.file("stty.before"), "the terminal's modes afterwards")


def terminal_modes(t, expected, timeout=5.0):
    """`stty -g` of the pane's terminal once it shows `expected`, or at the timeout."""
    tty = t.tmux("display", "-p", "-t", "t", "#{pane_tty}").strip()
    deadline = time.monotonic() + timeout
    while True:
        with open(tty) as terminal:
            modes = subprocess.run(["stty", "-g"], stdin=terminal, capture_output=True, text=True).stdout
        if modes == expected or time.monotonic() > deadline:
            return modes
        time.sleep(0.05)


def quit_from_start(t):
    expect_start_screen(t, "start screen before Q")
    t.type("q")
    expect_given_back(t, 0)


# -- the cases ---------------------------------------------------------------

def shared_case(name):
    """A case of the table every device runs."""
    def run(t):
        device_cases.run(PaneDevice(t, lambda: settled(t), lambda status: expect_given_back(t, status)), name)
    run.__doc__ = device_cases.CASES[name]["doc"]
    return run


def stray_keys(t):
    """Cursor, paging, editing and function keys type nothing into a cell."""
    begin_table(t)
    t.type("1")
    t.keys("Down", "Left", "Right", "PPage", "NPage", "Home", "End", "IC", "DC",
           "F1", "F5", "F10", "F11", "F12", "M-a", "M-Up")
    t.type("2")
    t.wait_row(10, " | 12")
    snap = settled(t)
    expect_equal(snap.row(10), " | 12", "nothing typed by the keys between the digits")
    expect_equal(snap.cursor, (5, 9), "cursor after two digits")
    expect_equal(snap.row(25), "", "no help page")


def ctrl_c_in_cell(t):
    """Ctrl-C while a cell is typed: the keyboard break, the console given back."""
    begin_table(t)
    t.type("12")
    t.wait_row(10, " | 12")
    t.keys("C-c")
    expect_given_back(t, CONTROL_C_EXIT)


# Key events as the console gives them for Alt held with keypad digits.
VK_MENU = 0x12
ALT_SCAN = 0x38
VK_NUMPAD0 = 0x60
KEYPAD_SCAN = {"7": 0x47, "8": 0x48, "9": 0x49, "4": 0x4B, "5": 0x4C, "6": 0x4D, "1": 0x4F, "2": 0x50, "3": 0x51,
               "0": 0x52}
VK_G = 0x47
G_SCAN = 0x22
LEFT_ALT_PRESSED = 0x02
NUMLOCK_ON = 0x20


def alt_keypad(code):
    """Alt held while the keypad digits of `code` go down and up: the character comes with the release of Alt."""
    held = LEFT_ALT_PRESSED | NUMLOCK_ON
    events = [f"down {VK_MENU} {ALT_SCAN} 0 {held}"]
    for digit in str(code):
        for direction in ("down", "up"):
            events.append(f"{direction} {VK_NUMPAD0 + int(digit)} {KEYPAD_SCAN[digit]} 0 {held}")
    events.append(f"up {VK_MENU} {ALT_SCAN} {code} {NUMLOCK_ON}")
    return events


def send_events(t, events):
    """Key events into dunax.exe's console through its owner, which takes the file whole.

    It returns once dunax.exe has read every one of them (and any key typed
    before): the program is then at its read of the keys.
    """
    path = os.path.join(t.dir, KEYS_FILE)
    with open(path + ".tmp", "w") as f:
        f.write("\n".join(events) + "\n")
    os.rename(path + ".tmp", path)
    deadline = time.monotonic() + 10
    while os.path.exists(path):
        check(time.monotonic() < deadline, "the console owner did not take the key events")
        time.sleep(0.02)


def alt_keypad_digits(t):
    """Alt with keypad digits types the character of that code; Alt alone types nothing."""
    begin_table(t)
    send_events(t, alt_keypad(ord("1")))
    t.wait_row(10, " | 1")
    send_events(t, [f"down {VK_MENU} {ALT_SCAN} 0 {LEFT_ALT_PRESSED}", f"up {VK_MENU} {ALT_SCAN} 0 0"])
    send_events(t, alt_keypad(ord(".")) + alt_keypad(ord("5")))
    snap = t.wait_row(10, " | 1.5")
    snap = settled(t)
    expect_equal(snap.row(10), " | 1.5", "the cell after Alt alone and two more Alt keypad characters")
    expect_equal(snap.cursor, (6, 9), "cursor after three characters")
    t.keys("Enter")
    snap = t.wait(lambda s: s.cursor == (13, 9), "the second cell")
    expect_equal(snap.row(10), " |  1.500  |", "the frequency typed with Alt and the keypad")
    t.type("s")
    quit_from_start(t)


def programs_on(tty, name):
    """The processes whose controlling terminal is `tty` and whose command line names `name`.

    Wine starts a Windows program as a process of its own that is no child
    of the one that started it; the terminal still tells whose it is.
    """
    device = os.stat(tty).st_rdev
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                terminal = int(f.read().rpartition(")")[2].split()[4])
            with open(f"/proc/{entry}/cmdline") as f:
                command = f.read()
        except OSError:
            continue
        if terminal == device and name in command:
            found.append(int(entry))
    return found


def window_closed(t):
    """The pane closed under dunax.exe: it ends, and does not linger."""
    begin_table(t)
    t.type("12")
    t.wait_row(10, " | 12")
    # dunax.exe, and the console owner, whose command line names it.
    programs = programs_on(t.tmux("display", "-p", "-t", "t", "#{pane_tty}").strip(), "dunax.exe")
    expect_equal(len(programs), 2, "processes on the pane's terminal that name dunax.exe")
    closed = time.monotonic()
    t.tmux("kill-pane", "-t", "t")

    def running():
        return [pid for pid in programs if process_state(pid) not in ("Z", "X", "gone")]
    while running() and time.monotonic() < closed + 2.0:
        time.sleep(0.01)
    check(not running(), "dunax.exe or its console owner still runs 2 s after the pane closed")
    print(f"dunax.exe ended {1000 * (time.monotonic() - closed):.0f} ms after its pane closed")


def start_small(t):
    """Started in too small a console: the notice alone; Ctrl-C ends it.

    Wine's console reports no resize, so the notice cannot be seen to go.
    """
    snap = t.wait(lambda s: s.row(1) == SIZE_NOTICE, "the notice")
    expect_equal((snap.width, snap.height), (70, 20), "the small pane")
    check(not snap.cursor_visible, "the cursor shows on the notice")
    check(all(snap.row(n) == "" for n in range(4, 21)), "nothing but the notice\n" + snap.show())
    # Nothing is typed into a screen that cannot be seen. As a person makes
    # sure that the program takes keys before Ctrl-C, the case waits until
    # dunax.exe has read the key: it is then reading keys, its handler of the
    # console's Ctrl-C long set up.
    send_events(t, [f"{direction} {VK_G} {G_SCAN} {ord('g')} 0" for direction in ("down", "up")])
    expect_equal(settled(t).row(1), SIZE_NOTICE, "the notice after a key")
    t.keys("C-c")
    expect_given_back(t, CONTROL_C_EXIT)


def refused(t):
    """Standard input not a console: one line on standard error, status 1."""
    expect_equal(t.status(), 1, "exit status")
    # Read as text, the Windows line end (CR LF) is one newline.
    expect_equal(t.file("stderr"), "dunax: standard input and output must be a console\n", "standard error")
    snap = t.wait(lambda s: AFTER_MARK in s.text(), "the shell to go on")
    check(snap.cursor_visible, "the cursor is left hidden\n" + snap.show())
    expect_equal(terminal_modes(t, t.file("stty.before")), t.file("stty.before"), "the terminal's modes afterwards")


def logged_rows(t):
    """dunax.exe --log FILE: each row in the file once shown, R's again, in CR LF; the batch reads it back."""
    path = os.path.join(t.dir, "log.csv")

    def logged():
        with open(path, "rb") as f:
            data = f.read()
        check(data.endswith(b"\r\n") and data.count(b"\n") == data.count(b"\r\n"), f"CR LF line ends: {data!r}")
        return data.decode("utf-8").split("\r\n")[:-1]
    begin_table(t)
    terminal_cases.type_cells(t, "1", "190", "8", "15", "10")
    terminal_cases.expect_row_done(t, terminal_cases.G_ROW)
    expect_equal([line.split(",")[1:3] for line in logged()], [["pass", "row"], ["1", "1"]], "the log after a row")
    t.type("r")
    terminal_cases.type_cells(t, "1", "190", "8", "15", "10")
    terminal_cases.expect_row_done(t, terminal_cases.G_ROW)
    lines = logged()
    expect_equal([line.split(",")[1:3] for line in lines[1:]], [["1", "1"]] * 2, "the log after R")
    expect_equal(lines[1].split(",")[12], "10.7007", "the screen's digits in the log")
    t.type("s")
    expect_start_screen(t, "the start screen before Q")
    t.type("q")
    expect_equal(t.status(), 0, "exit status")
    batch = subprocess.run(t.wine + [windows_path(path)], capture_output=True, timeout=60,
                           env=dict(os.environ, **{CASE_MARK: t.dir}))
    expect_equal(batch.returncode, 0, "the batch's status")
    theirs = batch.stdout.decode("utf-8").split("\r\n")[:-1]
    expect_equal([line.split(",", 3)[3] for line in lines[1:]], theirs[1:], "the log's rows read back by the batch")


# name: (case, whether the console owner runs dunax.exe, extra Terminal arguments)
CASES = {
    **{name: (shared_case(name), True, {}) for name in device_cases.CASES},
    "stray-keys": (stray_keys, True, {}),
    "alt-keypad": (alt_keypad_digits, True, {}),
    "ctrl-c": (ctrl_c_in_cell, True, {}),
    "closed": (window_closed, True, {}),
    "start-small": (start_small, True, {"width": 70, "height": 20}),
    "refuse.stdin": (refused, False, {"stdin": "/dev/null"}),
    "log": (logged_rows, False, {}),
}
# The arguments of dunax.exe in a case, started without the console owner.
ARGUMENTS = {"log": ["--log", "log.csv"]}


def marked_processes(mark):
    """The processes whose environment holds CASE_MARK=mark (zombies have none)."""
    entry = f"{CASE_MARK}={mark}".encode()
    found = []
    for name in os.listdir("/proc"):
        if name.isdigit() and int(name) != os.getpid():
            try:
                with open(f"/proc/{name}/environ", "rb") as f:
                    if entry in f.read().split(b"\0"):
                        found.append(int(name))
            except OSError:
                continue
    return found


def end_processes(pids, timeout=10.0):
    """Kills the processes by their ids, and waits until they are gone or zombies."""
    for pid in pids:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    deadline = time.monotonic() + timeout
    while any(process_state(pid) not in ("Z", "X", "gone") for pid in pids) and time.monotonic() < deadline:
        time.sleep(POLL_INTERVAL)


class WineTerminal(Terminal):
    """The pane of the terminal tests, its wrapper shell deaf to Ctrl-C.

    Wine's console leaves the terminal's ISIG on, so a Ctrl-C in the pane is
    a SIGINT to the whole foreground group, which wine turns into the console
    event. The wrapper must outlive it, as an interactive shell would; wine
    installs its own SIGINT handler, so the program still gets the key.

    Every process of the case carries the case's mark in its environment;
    closing ends all of them, however the case went.
    """

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.env[CASE_MARK] = self.dir

    def close(self):
        end_processes(marked_processes(self.dir))
        super().close()

    def _wrapper(self):
        path = super()._wrapper()
        with open(path) as f:
            script = f.read()
        with open(path, "w") as f:
            f.write("trap '' INT\n" + script)
        return path


def windows_path(path):
    """The path as wine's drive Z: (the Unix root) names it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def main(argv):
    if argv[1:2] == ["--list"]:
        print("\n".join(CASES))
        return 0
    wine_run, prefix, owner, dunax, name = argv[1:6]
    case, owned, extra = CASES[name]
    t = WineTerminal("/bin/true", term="xterm-256color", env={"LANG": "C.UTF-8"}, **extra)
    # The pane runs dunax.exe under wine, as a rule through the console owner.
    command = [os.path.abspath(wine_run), os.path.abspath(prefix)]
    command += [os.path.abspath(owner), "report", windows_path(dunax), KEYS_FILE] if owned else [os.path.abspath(dunax)]
    command += ARGUMENTS.get(name, [])
    t.wine = [os.path.abspath(wine_run), os.path.abspath(prefix), os.path.abspath(dunax), "--batch"]
    launcher = os.path.join(t.dir, "dunax-under-wine")
    with open(launcher, "w") as f:
        f.write("#!/bin/sh\nexec " + " ".join(shlex.quote(a) for a in command) + "\n")
    os.chmod(launcher, 0o755)
    t.dunax = launcher
    return run_case(t, name, case)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
