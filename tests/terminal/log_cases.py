#!/usr/bin/python3
"""`dunax --log FILE` in a real terminal: tmux, one case per CTest test.

    log_cases.py DUNAX CASE

Every row the screen shows must be in the file by the time the screen shows
it, whatever ends DUNAX next; the screen must be the one without the log; the
log read back by `dunax --batch` must give the same records. `log_cases.py
--list` prints the case names.
"""

import csv
import io
import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import terminal_cases  # noqa: E402
from terminal_cases import (AFTER_BOX, AFTER_MARK, BORDER, C_UTF8, begin_table, device_cases,  # noqa: E402
                            expect_given_back, expect_start_screen, quit_from_start, run_case, type_cells)
from tmux_terminal import Terminal, check, expect_equal, expect_match  # noqa: E402

LOG = "log.csv"
NOTICE = "* DATA ERROR:   THE LOG FILE CANNOT BE WRITTEN   *"


def log_path(t):
    return os.path.join(t.dir, LOG)


def log_lines(t, path=None):
    """The log's lines, each checked to end with the platform's line end."""
    with open(path or log_path(t), "rb") as f:
        data = f.read().decode("utf-8")
    check(data == "" or data.endswith("\n"), f"the log's last line is cut short: {data[-80:]!r}")
    lines = data.split("\n")[:-1]
    check(not any(line.endswith("\r") for line in lines), "a CR in the log of the terminal program")
    return lines


def log_rows(t):
    """The log's records after its header, as dicts."""
    return list(csv.DictReader(io.StringIO("\n".join(log_lines(t)) + "\n")))


def result_on_screen(snap, line, mode):
    """The result cell of screen row `line` between its bars."""
    start = 53 if mode == "g" else 12
    text = snap.row(line)
    return text[start:text.index("|", start)].strip()


def wait_row_shown(t, line):
    """Row `line` finished: its bottom border under it and the cursor in the after-row box."""
    def done(s):
        return (s.row(line + 1).startswith(BORDER) and s.cursor == (74, 9)
                and all(s.row(n).endswith(AFTER_BOX[n - 5]) for n in range(5, 10)))
    return t.wait(done, f"row {line} finished, its border under it, the cursor in the after-row box")


class Expected:
    """The rows the log must hold, as the screen showed them: (pass, row, screen)."""

    def __init__(self, t):
        self.t = t
        self.rows = []

    def shown(self, pass_number, row, mode):
        """Row `row` of the table has just been shown: the log holds it already, with the digits shown."""
        snap = wait_row_shown(self.t, 9 + row)
        self.rows.append((str(pass_number), str(row), result_on_screen(snap, 9 + row, mode)))
        self.check(f"pass {pass_number}, row {row} shown")

    def row(self, pass_number, row, mode, *cells):
        """Types a row's cells; the log holds the row once it is shown."""
        type_cells(self.t, *cells)
        self.shown(pass_number, row, mode)

    def check(self, what):
        got = [(r["pass"], r["row"], r["screen"]) for r in log_rows(self.t)]
        expect_equal(got, self.rows, f"the log's pass, row and screen when {what}")


def fed_to_batch(dunax, path):
    """The log given to `dunax --batch`: the same records, after the log's own columns."""
    batch = subprocess.run([dunax, "--batch", path], capture_output=True, text=True, timeout=30)
    expect_equal((batch.returncode, batch.stderr), (0, ""), "the batch's status and standard error")
    ours = log_lines(None, path)
    theirs = batch.stdout.split("\n")[:-1]
    expect_equal(len(theirs), len(ours), "rows of the batch against the log")
    expect_equal(ours[0], "run,pass,row," + theirs[0], "the log's header")
    for line, again in zip(ours[1:], theirs[1:]):
        expect_equal(line.split(",", 3)[3], again, "a log's row read back by the batch")


def g_row(i):
    """Row i (0 to 14) of a mode-G table in kilometres across the cells' ranges, one beyond the flat earth."""
    dist = "1609" if i == 7 else f"{0.2 + 3.3 * i * i:g}"
    return [f"{0.5 + 0.1 * i:g}", f"{0.1 + 350 * i:g}", f"{0.1 + 300 * i:g}", f"{1 + 7 * i:g}", dist]


def every_way_a_table_ends(t):
    """R logs the row again; S in a cell and an empty cell log nothing; 15 rows, then Q."""
    log = Expected(t)
    begin_table(t, label='Site "A", north')
    log.row(1, 1, "g", "1", "190", "8", "15", "10")
    t.type("r")
    log.row(1, 1, "g", "1", "190", "8", "15", "60")
    t.keys("Enter")
    type_cells(t, "1", "190")
    t.type("s")
    expect_start_screen(t, "the start screen after S in a cell")
    log.check("S gave up a row")
    begin_table(t, mode="e", unit="m", label="east")
    log.row(2, 1, "e", "2", "0.1", "100", "1000", "50000")
    t.keys("Enter")
    t.wait(lambda s: s.row(11) == " |" and s.cursor == (3, 10), "the next row's first cell")
    t.keys("Enter")
    expect_start_screen(t, "the start screen after an empty cell")
    log.check("an empty cell gave up the table")
    begin_table(t, mode="g", unit="k")
    for i in range(15):
        log.row(3, i + 1, "g", *g_row(i))
        if i < 14:
            t.keys("Enter")
    expect_equal(t.snapshot().row(25), BORDER + " <Prt sc>", "the 15th row's note")
    t.keys("Enter")
    expect_start_screen(t, "the start screen after the 15th row")
    log.check("the table started again after its 15th row")
    quit_from_start(t)
    log.check("Q ended the program")
    expect_equal(log_rows(t)[0]["label"], 'Site "A", north', "the label as typed")
    fed_to_batch(t.dunax, log_path(t))


def two_rows_shown(t):
    """A table begun and two rows shown, the cursor in the third row's first cell; the rows expected."""
    log = Expected(t)
    begin_table(t)
    log.row(1, 1, "g", "1", "190", "8", "15", "10")
    t.keys("Enter")
    log.row(1, 2, "g", "1", "190", "8", "15", "20")
    t.keys("Enter")
    return log


def two_rows_then(end, status):
    def run(t):
        log = two_rows_shown(t)
        t.type("1")
        t.wait_row(12, " | 1")
        end(t)
        if status is None:
            check(t.wait_gone(1.0), "DUNAX still runs one second after its terminal closed")
        else:
            expect_given_back(t, status)
        log.check(f"{run.__doc__}")
    run.__doc__ = f"{end.__name__} after two rows shown: both in the log"
    return run


def ctrl_c(t):
    t.keys("C-c")


def sighup(t):
    t.signal(signal.SIGHUP)


def closed_pane(t):
    t.tmux("kill-pane", "-t", "t")


def refused(before, path, message, shell_before=None):
    """A FILE that cannot be a log: one line on standard error, status 2, and no screen."""
    def run(t):
        expect_equal(t.status(), 2, "exit status")
        expect_equal(t.file("stderr"), f"dunax: cannot log to '{path}': {message}\n", "standard error")
        snap = t.wait(lambda s: AFTER_MARK in s.text(), "the shell to go on")
        expect_equal(snap.text().rstrip("\n"), terminal_cases.BEFORE_MARK + "\n" + AFTER_MARK, "the screen")
        if before is not None:
            expect_equal(t.file(path), before, "the file refused, as it was")
    run.__doc__ = f"--log {path}: refused"
    run.before = before
    run.shell_before = shell_before
    return run


def device_full(t):
    """--log /dev/full: a notice for each row not written, the screen as without it, status 1 after Q."""
    begin_table(t)
    for line, dist in [(10, "10"), (11, "20")]:
        type_cells(t, "1", "190", "8", "15")
        t.type(dist)
        t.keys("Enter")
        t.wait(lambda s: s.row(line + 1) == NOTICE, f"the notice under row {line}")
        snap = wait_row_shown(t, line)
        expect_equal(snap.row(line + 1), BORDER, f"the border under row {line} again")
        t.keys("Enter")
    t.wait(lambda s: s.cursor == (3, 11), "the third row's first cell")
    t.type("s")
    expect_start_screen(t, "the start screen before Q")
    t.type("q")
    expect_given_back(t, 1)
    expect_equal(t.file("stderr"), "dunax: the log '/dev/full' lacks 2 of the rows shown: No space left on device\n",
                 "standard error")


REOPENED = "* DATA ERROR:   THE LOG FILE WAS REPLACED: ROWS GO TO THE NEW ONE   *"


def replaced_by_an_editor(t):
    """`sed -i` on the log between rows: the later rows go to the new file, with a notice, none lost."""
    log = two_rows_shown(t)
    subprocess.run(["sed", "-i", "s/lbl/LBL/", log_path(t)], check=True, timeout=30)
    type_cells(t, "1", "190", "8", "15")
    t.type("30")
    t.keys("Enter")
    t.wait(lambda s: s.row(13) == REOPENED, "the notice under row 12")
    log.shown(1, 3, "g")
    for row, dist in [(4, "40"), (5, "50")]:
        t.keys("Enter")
        log.row(1, row, "g", "1", "190", "8", "15", dist)
    t.keys("Enter")
    t.type("s")
    quit_from_start(t)
    log.check("Q ended the program")
    expect_equal([r["label"] for r in log_rows(t)], ["LBL", "LBL", "lbl", "lbl", "lbl"], "the labels, edited and not")
    expect_equal(t.file("stderr"), "", "standard error")


def fifo_reader_gone(t):
    """--log on a FIFO whose reader leaves: the rows it cannot take are counted, status 1, never a freeze."""
    begin_table(t)
    for line, dist in [(10, "10"), (11, "20"), (12, "30")]:
        type_cells(t, "1", "190", "8", "15")
        t.type(dist)
        t.keys("Enter")
        wait_row_shown(t, line)
        t.keys("Enter")
    t.type("s")
    expect_start_screen(t, "the start screen before Q")
    t.type("q")
    expect_given_back(t, 1)
    expect_match(r"dunax: the log 'log\.csv' lacks [1-3] of the rows shown: Broken pipe\n", t.file("stderr"),
                 "standard error")
    got = t.file("got.csv")
    expect_equal((len(got), got.count("run,pass,row,")), (300, 1), "what the reader took: 300 bytes, one header")


fifo_reader_gone.shell_before = "mkfifo log.csv; head -c 300 log.csv >got.csv &"

# The rows that each case every device runs shows; the others show none.
ROWS_SHOWN = {"rows": 2, "restart": 1, "fifteen-rows": 15}


def logged_device_case(name):
    """A case every device runs, with a log: the same screens, and a log of each row the batch reads back."""
    def run(t):
        terminal_cases.shared_case(name)(t)
        expect_equal(len(log_rows(t)), ROWS_SHOWN.get(name, 0), "rows in the log")
        if ROWS_SHOWN.get(name):
            fed_to_batch(t.dunax, log_path(t))
    run.__doc__ = device_cases.CASES[name]["doc"] + ", with --log"
    return run


# name: (case, DUNAX's arguments)
CASES = {
    "log.every-way-a-table-ends": (every_way_a_table_ends, ["--log", LOG]),
    "log.ctrl-c": (two_rows_then(ctrl_c, 128 + signal.SIGINT), ["--log", LOG]),
    "log.sighup": (two_rows_then(sighup, 128 + signal.SIGHUP), ["--log", LOG]),
    "log.closed-pane": (two_rows_then(closed_pane, None), ["--log", LOG]),
    "log.refuse.header": (refused("mode,units,freq\n", "table.csv", "its first line is not the header of a DUNAX log"),
                          ["--log", "table.csv"]),
    "log.refuse.no-directory": (refused(None, "no/such/log.csv", "No such file or directory"),
                                ["--log", "no/such/log.csv"]),
    "log.dev-full": (device_full, ["--log", "/dev/full"]),
    "log.replaced-by-an-editor": (replaced_by_an_editor, ["--log", LOG]),
    "log.fifo-reader-gone": (fifo_reader_gone, ["--log", LOG]),
    "log.refuse.fifo-without-reader": (refused(None, LOG, "it is a pipe that no program reads", "mkfifo " + LOG),
                                       ["--log", LOG]),
    **{f"log.{name}": (logged_device_case(name), ["--log", LOG]) for name in device_cases.CASES},
}


def main(argv):
    if argv[1:2] == ["--list"]:
        print("\n".join(CASES))
        return 0
    dunax, name = argv[1], argv[2]
    case, args = CASES[name]
    shell_before = getattr(case, "shell_before", None)
    t = Terminal(dunax, term="xterm-256color", env=C_UTF8, args=args, before=shell_before)
    before = getattr(case, "before", None)
    if before is not None:
        with open(os.path.join(t.dir, args[1]), "w") as f:
            f.write(before)
    return run_case(t, name, case)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
