#!/usr/bin/python3
"""The wine cases against a program that never answers: the suite ends by itself.

    never_answers_check.py PREFIX CONSOLE_OWNER NEVER_ANSWERS_EXE

In a wine session of its own (PREFIX, made if need be), every case of
wine_cases.py runs against NEVER_ANSWERS_EXE, which shows the notice of too
small a console, ignores Ctrl-C and sleeps. Each case's output is read to its
end, as CTest reads it. Every case must fail by itself, well within its
limit; afterwards no process that a case started may still run, and ending
the session must find nothing of the prefix left.
"""

import concurrent.futures
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
CASES = os.path.join(HERE, "wine_cases.py")
SESSION = os.path.join(HERE, "wine-session.sh")
CASE_LIMIT = 90  # seconds; a case fails by itself far sooner, at its first wait
PARALLEL = 8

sys.path.insert(0, HERE)
from wine_cases import CASE_MARK  # noqa: E402


def run(argv, limit):
    """(status, output, seconds) of a command whose pipes are read to their end; status "timeout" past the limit."""
    started = time.monotonic()
    try:
        done = subprocess.run(argv, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=limit)
        return done.returncode, done.stdout + done.stderr, time.monotonic() - started
    except subprocess.TimeoutExpired:
        return "timeout", "", time.monotonic() - started


def left_by_cases(prefix):
    """Processes of the prefix that carry a case's mark: what a case started and left running."""
    found = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/environ", "rb") as f:
                entries = f.read().split(b"\0")
            with open(f"/proc/{name}/cmdline", "rb") as f:
                command = f.read().replace(b"\0", b" ").decode(errors="replace")
        except OSError:
            continue
        if f"WINEPREFIX={prefix}".encode() in entries and any(e.startswith(CASE_MARK.encode() + b"=") for e in entries):
            found.append(f"{name} {command}")
    return found


def main(argv):
    prefix, owner, program = (os.path.abspath(a) for a in argv[1:4])
    names = subprocess.run([sys.executable, CASES, "--list"], capture_output=True, text=True, check=True).stdout.split()
    status, output, _ = run([SESSION, "start", prefix], 240)
    if status != 0:
        print(f"the session did not start ({status}):\n{output}", file=sys.stderr)
        return 1
    problems = []
    try:
        wine_run = os.path.join(HERE, "wine-run.sh")
        with concurrent.futures.ThreadPoolExecutor(PARALLEL) as pool:
            results = pool.map(lambda name: (name, *run([sys.executable, CASES, wine_run, prefix, owner, program, name],
                                                        CASE_LIMIT)), names)
            for name, status, output, seconds in results:
                failed_itself = status == 1 and f"FAIL {name}:" in output
                print(f"{name}: status {status} after {seconds:.1f} s{'' if failed_itself else ' (wrong)'}")
                if not failed_itself:
                    problems.append(f"{name} did not fail by itself (status {status}):\n{output}")
        left = left_by_cases(prefix)
        if left:
            problems.append("still running after the cases:\n" + "\n".join(left))
    finally:
        status, output, _ = run([SESSION, "stop", prefix], 60)
        if status != 0:
            problems.append(f"ending the session ({status}):\n{output}")
    for problem in problems:
        print("FAIL: " + problem, file=sys.stderr)
    if problems:
        return 1
    print(f"ok: all {len(names)} cases failed by themselves against a program that never answers; nothing left running")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
