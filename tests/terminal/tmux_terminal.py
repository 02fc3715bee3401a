"""Drives DUNAX in a real terminal: a private tmux server, an 80 x 25 pane.

The pane runs a small shell wrapper that records `stty -g` before and after
DUNAX and its exit status, so a test can tell whether the terminal was given
back as it was. Every wait polls the pane (and the process) until it shows
what is expected; a timeout only bounds the wait.
"""

import os
import re
import shlex
import shutil
import signal
import subprocess
import tempfile
import time

# Generous: a loaded two-core CI machine may be slow to schedule tmux and
# DUNAX, but nothing here should take more than a fraction of this.
DEFAULT_TIMEOUT = 10.0
POLL_INTERVAL = 0.02

# How a terminal draws the VT100 line-drawing set (what curses' ACS
# characters become on the screen), as tmux draws it for its client.
LINE_DRAWING = dict(zip("+,-.0`afgjklmnqtuvwxyz{|}~", "→←↑↓█◆▒°±┘┐┌└┼─├┤┴┬│≤≥π≠£·"))
SGR = re.compile(r"\x1b\[[0-9;:]*m")

BEFORE_MARK = "shell screen before dunax"
AFTER_MARK = "shell screen after dunax"


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Snapshot:
    """The pane at one moment: its rows as text, the cursor and the modes."""

    def __init__(self, text, state):
        self.rows = text.split("\n")
        fields = state.split()
        x, y = fields[0].split(",")
        self.cursor = (int(x), int(y))  # zero-based, as tmux counts
        self.cursor_visible = fields[1] == "1"
        self.alternate = fields[2] == "1"
        self.width = int(fields[3])
        self.height = int(fields[4])
        # The cursor and keypad keys in application mode (what curses' keypad
        # switches on, and must switch off again).
        self.keypad = fields[5] == "1" or fields[6] == "1"

    def row(self, number):
        """Row `number`, counted from 1 as the program counts, trailing blanks cut."""
        if number - 1 < len(self.rows):
            return self.rows[number - 1].rstrip()
        return ""

    def text(self):
        return "\n".join(r.rstrip() for r in self.rows[: self.height])

    def show(self):
        lines = [f"cursor {self.cursor} visible={self.cursor_visible} alternate={self.alternate} "
                 f"keypad={self.keypad} size={self.width}x{self.height}"]
        for i in range(self.height):
            lines.append(f"{i + 1:2}|{self.row(i + 1)}")
        return "\n".join(lines)


class Terminal:
    """One tmux server with one pane running DUNAX through the wrapper."""

    def __init__(self, dunax, term="xterm-256color", env=None, width=80, height=25,
                 stdin=None, stdout=None, own_session=False, before=None,
                 job_control=False, input_pane=False, args=()):
        self.dunax = os.path.abspath(dunax)
        self.args = list(args)  # DUNAX's arguments
        self.term = term
        self.env = dict(env or {"LANG": "C.UTF-8"})
        self.width = width
        self.height = height
        self.stdin = stdin
        self.stdout = stdout
        self.own_session = own_session
        self.before = before  # a shell command run on the pane's terminal just before DUNAX
        # DUNAX as a job of a shell with job control: in a process group of its
        # own, so that SIGTSTP stops it; resume() brings it back as `fg` does.
        self.job_control = job_control
        # Standard input on the terminal of a second pane, "in", that the
        # keys are typed into; the pane "t" stays the output.
        self.input_pane = input_pane
        self.key_target = "in" if input_pane else "t"
        self.dir = tempfile.mkdtemp(prefix="dunax-terminal-")
        self.socket = f"dunax-test-{os.getpid()}-{os.path.basename(self.dir)}"
        self.tmux_path = shutil.which("tmux")
        check(self.tmux_path is not None, "tmux is not installed")
        self.started = False
        self.pid = None
        self.shell_pid = None

    # -- tmux -----------------------------------------------------------

    def tmux(self, *args, check_status=True):
        env = dict(os.environ)
        env["LC_ALL"] = "C.UTF-8"  # the server reads and reports the pane as UTF-8
        env.pop("TMUX", None)
        result = subprocess.run([self.tmux_path, "-u", "-L", self.socket, "-f", "/dev/null", *args],
                                capture_output=True, text=True, env=env, timeout=DEFAULT_TIMEOUT)
        if check_status and result.returncode != 0:
            raise Failure(f"tmux {' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    def _wrapper(self):
        variables = {"TERM": self.term, "PATH": "/usr/bin:/bin", "HOME": self.dir}
        variables.update(self.env)
        assignments = " ".join(f"{k}={shlex.quote(v)}" for k, v in variables.items() if v is not None)
        run = f"exec env -i {assignments} "
        if self.own_session:
            run += "setsid "
        run += " ".join(shlex.quote(a) for a in [self.dunax, *self.args])
        redirect = " 2>stderr"
        if self.stdin is not None:
            redirect += f" <{shlex.quote(self.stdin)}"
        if self.stdout is not None:
            redirect += f" >{shlex.quote(self.stdout)}"
        # The inner shell records its own process id and becomes DUNAX, so
        # the id is the program's. The outer shell outlives it and keeps the
        # pane's terminal afterwards, untouched, for the checks.
        # The input pane's settings before and after, beside the pane's own.
        def input_stty(when):
            return f"stty -g <{shlex.quote(self.stdin)} >stty.input.{when}" if self.input_pane else ":"
        script = "\n".join([
            "cd " + shlex.quote(self.dir),
            "ulimit -c 0",
            input_stty("before"),
            "stty -g >stty.before",
            f"printf '%s\\n' '{BEFORE_MARK}'",
            self.before or ":",
            *self._run_dunax("sh -c " + shlex.quote("echo $$ >pid.tmp && mv pid.tmp pid && " + run) + redirect),
            "stty -g >stty.after",
            input_stty("after"),
            "mv status.tmp status",
            f"printf '%s\\n' '{AFTER_MARK}'",
            "exec sleep 3600",
            "",
        ])
        path = os.path.join(self.dir, "wrapper.sh")
        with open(path, "w") as f:
            f.write(script)
        return path

    def _run_dunax(self, command):
        """Shell lines that run `command` and leave its status in status.tmp."""
        if not self.job_control:
            return [command, "echo $? >status.tmp"]
        # A stopped job hands the terminal back to the shell; the file
        # `resume` is the user's `fg`.
        # The shell's own reports of the stopped job go nowhere, so that the
        # shell's screen after DUNAX can be checked.
        return [
            "set -m",
            "exec 3>&2 2>/dev/null",
            command + " &",
            "fg %1 >/dev/null 2>&1; status=$?",
            "while kill -0 $! 2>/dev/null; do",
            "  while [ ! -e resume ]; do sleep 0.02; done; rm resume",
            "  fg %1 >/dev/null 2>&1; status=$?",
            "done",
            "exec 2>&3 3>&-",
            "echo $status >status.tmp",
        ]

    def resume(self):
        """The shell's `fg` for a stopped DUNAX (job control only)."""
        with open(os.path.join(self.dir, "resume"), "w"):
            pass

    def start(self):
        if self.input_pane:
            self.tmux("new-session", "-d", "-s", "in", "-x", str(self.width), "-y", str(self.height),
                      "exec sleep 3600", ";", "set", "-sg", "escape-time", "0")
            self.started = True
            self.stdin = self.tmux("display", "-p", "-t", "in", "#{pane_tty}").strip()
        wrapper = self._wrapper()
        self.tmux("new-session", "-d", "-s", "t", "-x", str(self.width), "-y", str(self.height),
                  "/bin/sh " + shlex.quote(wrapper), ";",
                  "set", "-sg", "escape-time", "0", ";",
                  "set", "-g", "window-size", "manual")
        self.started = True
        self.shell_pid = int(self.tmux("display", "-p", "-t", "t", "#{pane_pid}"))
        self.pid = int(self.wait_file("pid"))
        return self

    def close(self):
        """Ends the server, then whatever of DUNAX and its wrapper outlived it."""
        if self.started:
            self.tmux("kill-server", check_status=False)
            self.started = False
            # DUNAX may outlive a failed test; end it and the wrapper by their
            # own ids only, and wait, so that nothing writes into the
            # directory once it is removed.
            for pid in (self.pid, self.shell_pid):
                if pid is not None and process_state(pid) not in ("Z", "X", "gone"):
                    try:
                        os.kill(pid, signal.SIGKILL)
                    except ProcessLookupError:
                        pass
                deadline = time.monotonic() + DEFAULT_TIMEOUT
                while process_state(pid) not in ("Z", "X", "gone") and time.monotonic() < deadline:
                    time.sleep(POLL_INTERVAL)
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        try:
            return self.start()
        except BaseException:
            self.close()
            raise

    def __exit__(self, *exc):
        self.close()
        return False

    # -- reading --------------------------------------------------------

    def snapshot(self):
        out = self.tmux("capture-pane", "-p", "-t", "t", ";", "display", "-p", "-t", "t",
                        "#{cursor_x},#{cursor_y} #{cursor_flag} #{alternate_on} "
                        "#{pane_width} #{pane_height} #{keypad_cursor_flag} #{keypad_flag}")
        text, _, state = out.rstrip("\n").rpartition("\n")
        return Snapshot(text, state)

    def row_as_shown(self, number):
        """Row `number` with the line-drawing set drawn as the glyphs it stands for."""
        out = self.tmux("capture-pane", "-p", "-e", "-t", "t", "-S", str(number - 1), "-E", str(number - 1))
        shown, drawing = [], False
        for ch in SGR.sub("", out.rstrip("\n")):
            if ch in "\x0e\x0f":
                drawing = ch == "\x0e"
            elif drawing:
                shown.append(LINE_DRAWING.get(ch, "\ufffd"))
            else:
                shown.append(ch)
        return "".join(shown).rstrip()

    def file(self, name):
        path = os.path.join(self.dir, name)
        if not os.path.exists(path):
            return None
        with open(path) as f:
            return f.read()

    def wait_file(self, name, timeout=DEFAULT_TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            content = self.file(name)
            if content is not None:
                return content.strip()
            if time.monotonic() > deadline:
                raise Failure(f"no {name} after {timeout} s\n" + self.snapshot().show())
            time.sleep(POLL_INTERVAL)

    def wait(self, predicate, what, timeout=DEFAULT_TIMEOUT):
        """Polls until predicate(snapshot) holds; returns that snapshot."""
        deadline = time.monotonic() + timeout
        while True:
            snap = self.snapshot()
            if predicate(snap):
                return snap
            if time.monotonic() > deadline:
                raise Failure(f"timed out waiting for {what}\n{snap.show()}")
            time.sleep(POLL_INTERVAL)

    def wait_row(self, number, text, timeout=DEFAULT_TIMEOUT):
        return self.wait(lambda s: s.row(number) == text.rstrip(), f"row {number} to read {text!r}", timeout)

    def wait_settled(self, timeout=DEFAULT_TIMEOUT):
        """Polls until DUNAX waits for a key and the pane shows the same twice."""
        deadline = time.monotonic() + timeout
        previous = None
        while True:
            snap = self.snapshot()
            if self.idle() and previous is not None and snap.show() == previous.show():
                return snap
            if time.monotonic() > deadline:
                raise Failure(f"DUNAX did not settle in {timeout} s\n{snap.show()}")
            previous = snap
            time.sleep(POLL_INTERVAL)

    # -- the process ----------------------------------------------------

    def alive(self):
        return self.process_state() not in ("Z", "X", "gone")

    def idle(self):
        """DUNAX is blocked reading standard input: waiting for a key."""
        try:
            with open(f"/proc/{self.pid}/syscall") as f:
                return f.read().startswith("0 0x0 ")
        except PermissionError:
            # Where another process's system call is not ours to read (Yama's
            # ptrace scope), asleep is the best sign; the callers also wait
            # for the screen to stop changing.
            return self.process_state() == "S"
        except OSError:
            return False

    def process_state(self):
        return process_state(self.pid)

    def wait_gone(self, timeout):
        deadline = time.monotonic() + timeout
        while self.alive():
            if time.monotonic() > deadline:
                return False
            time.sleep(0.005)
        return True

    def signal(self, sig):
        os.kill(self.pid, sig)

    def status(self, timeout=DEFAULT_TIMEOUT):
        return int(self.wait_file("status", timeout))

    # -- typing ---------------------------------------------------------

    def keys(self, *names):
        """tmux key names: Enter, Up, NPage, BSpace, C-c ..."""
        self.tmux("send-keys", "-t", self.key_target, *names)

    def type(self, text):
        self.tmux("send-keys", "-t", self.key_target, "-l", text)

    def resize(self, width, height):
        self.tmux("resize-window", "-t", "t", "-x", str(width), "-y", str(height))


def process_state(pid):
    """The state letter of /proc/PID/stat (S sleeping, Z zombie ...), or "gone"."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rpartition(")")[2].split()[0]
    except OSError:
        return "gone"


def expect_equal(actual, expected, what):
    check(actual == expected, f"{what}: expected {expected!r}, got {actual!r}")


def expect_match(pattern, actual, what):
    match = re.fullmatch(pattern, actual)
    check(match is not None, f"{what}: {actual!r} does not match {pattern!r}")
    return match
