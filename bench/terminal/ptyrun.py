# Shared by the terminal measurements: build the programs, run one in a
# pseudo-terminal of a given size, and tell when it sits idle waiting for a key.
#
# A single-threaded program is idle when /proc/PID/syscall says it is blocked
# in read(2) on fd 0. After a key is sent, that alone could still describe the
# read the key is about to end, so a key counts as handled only once the
# process has blocked again: its voluntary context switches have gone up.

import fcntl
import os
import select
import struct
import subprocess
import termios
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
MODE_PROMPT = b"Find <G>round-wave FIELD"  # the leading blank may be skipped by a cursor move


def build(build_dir=None, quiet=True):
    """Configure (once) and build dunax and the helpers; return their paths."""
    build_dir = build_dir or os.environ.get("DUNAX_BUILD") or os.path.join(REPO, "build-bench-terminal")
    out = subprocess.DEVNULL if quiet else None
    if not os.path.exists(os.path.join(build_dir, "CMakeCache.txt")):
        subprocess.run(["cmake", "-S", REPO, "-B", build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                        "-DDUNAX_TESTS=OFF", "-DDUNAX_BENCH=ON"], check=True, stdout=out)
    subprocess.run(["cmake", "--build", build_dir, "--target", "dunax", "bare_ncurses", "changed_cells"],
                   check=True, stdout=out)
    return {
        "dunax": os.path.join(build_dir, "dunax"),
        "bare": os.path.join(build_dir, "bench", "terminal", "bare_ncurses"),
        "changed_cells": os.path.join(build_dir, "bench", "terminal", "changed_cells"),
    }


def terminal_env(term="xterm-256color", locale="C.UTF-8"):
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k not in ("LANG", "ESCDELAY")}
    env.update(TERM=term, LANG=locale, LC_ALL=locale)
    env.pop("COLUMNS", None)
    env.pop("LINES", None)
    return env


class Pty:
    """One program on the slave side of a fresh pty; the master stays here."""

    def __init__(self, argv, env, rows=25, cols=80):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        self.started = time.monotonic()
        pid = os.fork()
        if pid == 0:
            try:
                os.close(master)
                os.login_tty(slave)
                os.execve(argv[0], argv, env)
            finally:
                os._exit(127)
        os.close(slave)
        self.pid = pid
        self.master = master
        self.output = bytearray()
        self.status = None

    # --- what /proc says -------------------------------------------------
    def _proc(self, name):
        with open(f"/proc/{self.pid}/{name}") as f:
            return f.read()

    def blocked_reading(self):
        try:
            return self._proc("syscall").startswith("0 0x0 ")
        except OSError:
            return False

    def voluntary_switches(self):
        for line in self._proc("status").splitlines():
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
        return 0

    def status_field(self, name):
        """A field of /proc/PID/status in kB (VmHWM, VmRSS, ...)."""
        for line in self._proc("status").splitlines():
            if line.startswith(name + ":"):
                return int(line.split()[1])
        return None

    def cpu_ticks(self):
        """utime + stime in clock ticks, from /proc/PID/stat."""
        fields = self._proc("stat").rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])

    def cpu_ns(self):
        """Time on the CPU in nanoseconds, from /proc/PID/schedstat."""
        return int(self._proc("schedstat").split()[0])

    def written(self):
        """Bytes the process has written so far (wchar of /proc/PID/io)."""
        for line in self._proc("io").splitlines():
            if line.startswith("wchar:"):
                return int(line.split()[1])
        return None

    # --- output ----------------------------------------------------------
    def _read_some(self, timeout):
        """Read what the master has within timeout; False at end of output."""
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return True
        try:
            data = os.read(self.master, 65536)
        except OSError:  # EIO: the slave side is closed
            return False
        if not data:
            return False
        self.output += data
        return True

    def drain(self, quiet=0.03):
        """Collect output until none has come for `quiet` seconds."""
        while True:
            before = len(self.output)
            if not self._read_some(quiet):
                return False
            if len(self.output) == before:
                return True

    def wait_idle(self, switches_before=None, poll=0.0002, timeout=10.0, until=None):
        """Wait until the program blocks in read on fd 0 (after switches_before
        if given) and, if `until` is given, its output contains it. Returns the
        monotonic time at which that was first seen."""
        deadline = time.monotonic() + timeout
        while True:
            if not self._read_some(poll):
                raise RuntimeError("the program ended while it was awaited")
            if (until is None or until in self.output) and self.blocked_reading():
                if switches_before is None or self.voluntary_switches() > switches_before:
                    return time.monotonic()
            if time.monotonic() > deadline:
                raise RuntimeError("the program did not go idle: " + repr(self._proc("syscall")))

    def send(self, data):
        os.write(self.master, data)

    def key(self, code, quiet=0.03):
        """Send one key, wait until it is handled, collect its output.
        Returns the bytes it produced."""
        before = len(self.output)
        switches = self.voluntary_switches()
        self.send(bytes([code]))
        self.wait_idle(switches_before=switches)
        self.drain(quiet)
        return bytes(self.output[before:])

    def finish(self, timeout=5.0):
        """Collect everything up to the end of the output; reap the process."""
        deadline = time.monotonic() + timeout
        while self._read_some(0.05) and time.monotonic() < deadline:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = os.waitstatus_to_exitcode(status)
                self.drain(0.05)
                break
        if self.status is None:
            _, status = os.waitpid(self.pid, 0)
            self.status = os.waitstatus_to_exitcode(status)
        os.close(self.master)
        return self.status

    def kill(self):
        try:
            os.kill(self.pid, 9)
        except ProcessLookupError:
            pass
