#!/usr/bin/env python3
"""The program's command line as scripts use it, with no terminal: --help,
--version, misuse, the batch's bytes and a closed pipe.

    command_line_cases.py --list
    command_line_cases.py VERSION LINE_END PROGRAM [PROGRAM_ARGUMENT...] -- CASE

PROGRAM with its arguments starts the program (under wine: the wine runner
and dunax.exe). LINE_END is lf or crlf, the platform's. table.out.csv is what
table.csv gives, with LF; after a change to the numbers, make it again with
`dunax --batch table.csv > table.out.csv` and check the difference by hand.
"""
import csv
import math
import os
import re
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
cases = {}


def case(function):
    cases[function.__name__.replace("_", "-")] = function
    return function


def run(program, args, stdin=b""):
    return subprocess.run(program + args, input=stdin, capture_output=True, timeout=60)


def expect(condition, what):
    if not condition:
        raise AssertionError(what)


@case
def help_without_a_terminal(program, version, line_end):
    for flag in ("--help", "-h"):
        r = run(program, [flag])
        expect(r.returncode == 0, f"{flag}: status {r.returncode}")
        expect(r.stdout.startswith(b"Usage: dunax"), f"{flag}: {r.stdout[:80]!r}")
        expect(b"--batch" in r.stdout and b"--log" in r.stdout, "the options are listed")
        expect(r.stderr == b"", f"{flag}: {r.stderr!r}")


@case
def version_without_a_terminal(program, version, line_end):
    r = run(program, ["--version"])
    expect(r.returncode == 0, f"status {r.returncode}")
    expect(r.stdout.splitlines()[0] == f"dunax {version}".encode(), repr(r.stdout))
    expect(b"MIT" in r.stdout, "the licence line")


@case
def misuse_names_the_option(program, version, line_end):
    try_help = b"Try 'dunax --help'."
    for args, message in ((["--frob"], b"dunax: unknown option '--frob'"),
                          (["-x"], b"dunax: unknown option '-x'"),
                          (["--log"], b"dunax: option '--log' needs an argument"),
                          (["table.csv"], b"dunax: unexpected argument 'table.csv' (a FILE is for --batch)"),
                          (["--batch=1"], b"dunax: option '--batch' doesn't allow an argument"),
                          (["--version=2"], b"dunax: option '--version' doesn't allow an argument"),
                          (["--full-precision"], b"dunax: --full-precision is for --batch and --fit"),
                          (["--integral"], b"dunax: --integral is for --batch"),
                          (["--fit", "--integral"], b"dunax: --integral is for --batch"),
                          (["--from", "2"], b"dunax: --earth, --from, --to, --plot and the radial's constants are for --fit"),
                          (["--fit", "--earth", "round"], b"dunax: --earth 'round' is not flat or smooth"),
                          (["--fit", "--batch"], b"dunax: --fit and --batch are two tasks: give one")):
        r = run(program, args)
        expect(r.returncode == 2, f"{args}: status {r.returncode}")
        expect(r.stdout == b"", f"{args}: {r.stdout!r}")
        expect(r.stderr.splitlines() == [message, try_help], f"{args}: {r.stderr!r}")


def expected_table(line_end):
    with open(os.path.join(here, "table.out.csv"), "rb") as f:
        expected = f.read()
    return expected.replace(b"\n", b"\r\n") if line_end == "crlf" else expected


@case
def batch_table_bytes(program, version, line_end):
    with open(os.path.join(here, "table.csv"), "rb") as f:
        table = f.read()
    env_locale = dict(os.environ, LC_ALL="de_DE.UTF-8", LANG="de_DE.UTF-8")
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "table.csv")
        with open(path, "wb") as f:
            f.write(table.replace(b"\n", b"\r\n"))  # either line end is read
        for args, stdin in ((["--batch", path], b""), (["--batch"], table), (["--batch", "-"], table)):
            r = subprocess.run(program + args, input=stdin, capture_output=True, timeout=60, env=env_locale)
            expect(r.returncode == 1, f"{args}: status {r.returncode}")
            expect(r.stdout == expected_table(line_end), f"{args}: {r.stdout!r}")
            lines = r.stderr.splitlines()
            expect(len(lines) == 2 and lines[0].endswith(b":8: freq 2.5 is out of range: 0.5 to 2 MHz"), repr(lines))


@case
def batch_unreadable_file(program, version, line_end):
    r = run(program, ["--batch", "no-such-table.csv"])
    expect(r.returncode == 2, f"status {r.returncode}")
    expect(r.stderr.startswith(b"dunax: 'no-such-table.csv': "), repr(r.stderr))


@case
def batch_closed_pipe_is_quiet(program, version, line_end):
    row = b"G,M,1,190,8,15,10,,\n"
    table = b"mode,units,freq,effective,sigma,epsilon,distance,field,label\n" + row * 200000
    with tempfile.TemporaryFile() as source:
        source.write(table)
        source.seek(0)
        p = subprocess.Popen(program + ["--batch"], stdin=source, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        first = p.stdout.readline()
        p.stdout.close()
        stderr = p.stderr.read()
        status = p.wait(timeout=60)
    expect(first.startswith(b"mode,units,"), repr(first))
    expect(stderr == b"", repr(stderr))
    expect(status in (0, 1, -13, 141), f"status {status}")


HEADER = b"mode,units,freq,effective,sigma,epsilon,distance,field,label\n"
ROW = b"G,M,1,190,8,15,10,,\n"


@case
def batch_read_error_is_a_file_error(program, version, line_end):
    with tempfile.TemporaryDirectory() as d:
        r = run(program, ["--batch", d])
        expect(r.returncode == 2, f"status {r.returncode}")
        expect(b"no header" not in r.stderr, repr(r.stderr))
        if line_end == "lf":
            expect(r.stderr == d.encode() + b": read error: Is a directory\n", repr(r.stderr))


@case
def batch_read_error_mid_file_keeps_whole_rows_and_says_so(program, version, line_end):
    import shutil
    strace = shutil.which("strace")
    if line_end == "crlf" or strace is None or run([strace, "-o", "/dev/null", "true"], []).returncode != 0:
        print("strace cannot run here: the case is the unit test's alone")
        return
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "big.csv")
        with open(path, "wb") as f:
            f.write(HEADER + ROW * 7675)
        r = run([strace, "-f", "-o", "/dev/null", "-e", "inject=read:error=EIO:when=8+"] + program, ["--batch", path])
    expect(r.returncode == 2, f"status {r.returncode}")
    lines = r.stdout.split(b"\n")
    expect(whole_rows(r.stdout) and len(lines) > 2, f"the rows before the error, whole: {r.stdout[-80:]!r}")
    expect(r.stderr == path.encode() + b": read error: Input/output error (after line %d)\n" % (len(lines) - 1),
           repr(r.stderr))


@case
def batch_on_a_closed_standard_input_says_so(program, version, line_end):
    if line_end == "crlf":
        return  # a closed descriptor is a Unix shell's
    with tempfile.TemporaryDirectory() as d:
        r = shell(program, '"$@" --batch <&-', d)
    expect(r.returncode == 2, f"status {r.returncode}")
    expect(r.stderr == b"dunax: '-': Bad file descriptor\n", repr(r.stderr))


@case
def batch_waits_for_a_slow_producer_on_non_blocking_input(program, version, line_end):
    if line_end == "crlf":
        return  # Windows has no non-blocking pipes
    import fcntl
    import time
    read_end, write_end = os.pipe()
    fcntl.fcntl(read_end, fcntl.F_SETFL, fcntl.fcntl(read_end, fcntl.F_GETFL) | os.O_NONBLOCK)
    p = subprocess.Popen(program + ["--batch"], stdin=read_end, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    os.close(read_end)
    try:
        os.write(write_end, HEADER + ROW)
        time.sleep(0.5)
        os.write(write_end, ROW * 3)
    except BrokenPipeError:
        pass  # the program stopped reading: the rows below tell
    os.close(write_end)
    out, err = p.communicate(timeout=60)
    expect((p.returncode, err) == (0, b""), f"status {p.returncode}: {err!r}")
    expect(len(out.splitlines()) == 5, f"rows: {out!r}")


def whole_rows(out):
    """Whether the batch's output is whole rows: it ends in a line end and each line has the header's commas."""
    lines = out.split(b"\n")
    return out.endswith(b"\n") and all(line.count(b",") == lines[0].count(b",") for line in lines[:-1])


@case
def batch_output_cut_by_a_full_disk_is_whole_rows(program, version, line_end):
    if line_end == "crlf":
        return  # the file size limit is a Unix process's
    import resource
    import signal

    def limit():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (100000, resource.RLIM_INFINITY))
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "out.csv")
        with open(path, "wb") as out:
            r = subprocess.run(program + ["--batch"], input=HEADER + ROW * 5000, stdout=out, stderr=subprocess.PIPE,
                               timeout=60, preexec_fn=limit)
        with open(path, "rb") as f:
            got = f.read()
    expect(r.returncode == 2, f"status {r.returncode}")
    expect(r.stderr == b"dunax: standard output: File too large\n", repr(r.stderr))
    expect(whole_rows(got), f"half a row at the end: {got[-80:]!r}")


@case
def batch_output_stopped_by_a_signal_is_whole_rows(program, version, line_end):
    if line_end == "crlf":
        return  # SIGTERM is a Unix process's
    import signal
    import time
    for sig in (signal.SIGTERM, signal.SIGINT):
        with tempfile.TemporaryFile() as source:
            source.write(HEADER + ROW * 20000)
            source.seek(0)
            p = subprocess.Popen(program + ["--batch"], stdin=source, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            time.sleep(0.5)  # the pipe is full, the program waits in a write
            p.send_signal(sig)
            out, err = p.communicate(timeout=60)
        expect(p.returncode == -sig, f"{sig!r}: status {p.returncode}")
        expect(err == b"", repr(err))
        expect(whole_rows(out), f"{sig!r}: half a row at the end: {out[-80:]!r}")


def shell(program, script, directory):
    """Runs `script` in sh with "$@" the program, in `directory`."""
    return subprocess.run(["sh", "-c", script, "sh", *program], cwd=directory, capture_output=True, timeout=60)


@case
def log_with_standard_error_closed_takes_no_message(program, version, line_end):
    if line_end == "crlf":
        return  # a closed descriptor is a Unix shell's
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "good.log")
        open(path, "wb").close()
        r = shell(program, '"$@" --log good.log 2>&- </dev/null', d)
        expect(r.returncode == 1, f"status {r.returncode}")
        with open(path, "rb") as f:
            expect(f.read() == b"", "the log took the program's message")


@case
def log_not_made_when_the_program_cannot_start(program, version, line_end):
    if line_end == "crlf":
        return
    with tempfile.TemporaryDirectory() as d:
        r = shell(program, '"$@" --log x.log </dev/null >/dev/null', d)
        expect(r.returncode == 1, f"status {r.returncode}")
        expect(not os.path.exists(os.path.join(d, "x.log")), "x.log was made")


@case
def help_and_version_to_a_full_device_fail(program, version, line_end):
    if not os.path.exists("/dev/full") or line_end == "crlf":
        return
    for flag in ("--help", "--version"):
        with open("/dev/full", "wb") as full:
            r = subprocess.run(program + [flag], stdout=full, stderr=subprocess.PIPE, timeout=60)
        expect(r.returncode == 1, f"{flag}: status {r.returncode}")
        expect(r.stderr == b"dunax: standard output: No space left on device\n", f"{flag}: {r.stderr!r}")


def fit_run(program, args, table):
    return subprocess.run(program + ["--fit"] + args, input=table, capture_output=True, timeout=60)


def summary_and_rows(stdout, line_end):
    end = b"\r\n" if line_end == "crlf" else b"\n"
    expect(stdout.endswith(end) and b"\r\n" not in stdout.replace(end, b""), "one line end throughout")
    lines = stdout.decode().split(end.decode())[:-1]
    summary = dict(line[2:].split(": ", 1) for line in lines if line.startswith("# "))
    rows = list(csv.reader([line for line in lines if not line.startswith("#")]))
    return summary, rows


# The worked example of dunax(1): 20 points of a 1 MHz radial over 8 mmho/m
# (306 mV/m at 1 km) with 0.5 dB of noise, from 0.6 to 110 km.
@case
def fit_summary_and_rows(program, version, line_end):
    with open(os.path.join(here, "radial.csv"), "rb") as f:
        table = f.read()
    r = fit_run(program, ["--units", "K", "--freq", "1"], table)
    expect(r.returncode == 0 and r.stderr == b"", f"status {r.returncode}: {r.stderr!r}")
    summary, rows = summary_and_rows(r.stdout, line_end)
    keys = ["sigma", "sigma_68", "effective", "effective_68", "effective_other_unit", "rms_db", "max_residual_db",
            "points_fitted", "earth", "epsilon", "freq", "units", "range", "second_minimum"]
    expect(list(summary) == keys, repr(list(summary)))
    low, high = (float(v) for v in summary["sigma_68"].split(".."))
    expect(low < float(summary["sigma"]) < high and low < 8 < high * 1.2, repr(summary))
    expect(abs(float(summary["effective"]) / 306 - 1) < 0.05, repr(summary))
    expect(abs(float(summary["effective_other_unit"]) * 1.609344 - float(summary["effective"])) < 0.1, repr(summary))
    expect((summary["earth"], summary["epsilon"], summary["units"], summary["range"], summary["second_minimum"]) ==
           ("flat", "15", "K", "1..80", ""), repr(summary))
    expect(rows[0] == ["label", "distance", "field", "fitted_field", "residual_db", "fitted"], repr(rows[0]))
    expect(len(rows) == 21, f"{len(rows)} lines")
    fitted = [row for row in rows[1:] if row[5] == "1"]
    expect(len(fitted) == int(summary["points_fitted"]) == 16, repr(summary))
    expect(all(1 <= float(row[1]) <= 80 for row in fitted), "the fitted rows lie in the range")
    for row in rows[1:]:
        residual = 20 * math.log10(float(row[2]) / float(row[3]))
        expect(abs(residual - float(row[4])) < 1e-4, repr(row))
    rms = math.sqrt(sum(float(row[4]) ** 2 for row in fitted) / len(fitted))
    expect(abs(rms - float(summary["rms_db"])) < 0.005, f"{rms} against {summary['rms_db']}")


def same_to_the_last_digit(a, b):
    """The same text, each number within its 6th digit's rounding: the last
    digit of a residual in dB may differ between C libraries' logarithms."""
    number = r"-?[0-9]+(?:\.[0-9]+)?(?:e[-+][0-9]+)?"
    if re.sub(number, "N", a) != re.sub(number, "N", b):
        return False
    return all(x == y or math.isclose(float(x), float(y), rel_tol=1e-5)
               for x, y in zip(re.findall(number, a), re.findall(number, b)))


# dunax(1) shows the example's output as the program writes it.
@case
def fit_example_in_the_manual_page(program, version, line_end):
    with open(os.path.join(here, "radial.csv"), "rb") as f:
        table = f.read()
    r = fit_run(program, ["--units", "K", "--freq", "1"], table)
    with open(os.path.join(here, "..", "..", "doc", "dunax.1"), encoding="utf-8") as f:
        page = f.read()
    fit = page[page.index(".SH FIT\n"):]
    example = fit[fit.index(".SS Example"):fit.index("\n.SH ", fit.index(".SS Example"))]
    shown = example[example.index(".EX\n") + 4:example.index(".EE\n")].replace("\\-", "-").splitlines()
    written = [line.rstrip() for line in r.stdout.decode().splitlines()]
    expect(len(shown) == len(written), f"{len(shown)} lines in the page, {len(written)} written")
    expect(all(same_to_the_last_digit(a, b) for a, b in zip(shown, written)), "the manual page's example:\n" +
           "\n".join(f"  page {a!r}\n  run  {b!r}" for a, b in zip(shown, written) if a != b))


@case
def fit_constants_as_columns_and_a_fixed_sigma(program, version, line_end):
    table = b"distance,field,units,freq,sigma,epsilon\n" + b"".join(
        b"%g,%g,M,1,8,15\n" % (d, 190 / d) for d in (1, 2, 4, 8))
    r = fit_run(program, ["--earth", "smooth"], table)
    expect(r.returncode == 0, f"status {r.returncode}: {r.stderr!r}")
    summary, rows = summary_and_rows(r.stdout, line_end)
    expect(summary["sigma"] == "8" and summary["sigma_68"] == "8..8", repr(summary))
    expect((summary["earth"], summary["units"], summary["range"]) == ("smooth", "M", "0.621371..1000"), repr(summary))
    expect(rows[0][-3:] == ["fitted_field", "residual_db", "fitted"], repr(rows[0]))


# Each bad radial: its status and the line that says why.
@case
def fit_bad_input(program, version, line_end):
    head = b"distance,field\n"
    points = b"2,150\n5,55\n10,24\n20,9.4\n"
    cases = (
        (["--units", "K", "--freq", "1"], head + b"2,150\n5,55\n", 1,
         "dunax: 2 points in the fitted range 1..80 km: a fit needs at least 3"),
        (["--units", "K", "--freq", "1"], head + points + b"30,0\n", 1,
         "(standard input):6: field 0 is not above 0 mV/m: a measured field is"),
        (["--freq", "1"], b"distance,field,units\n2,150,K\n5,55,M\n", 2,
         "(standard input):3: mixed units on one radial: M here, K at (standard input):2"),
        (["--units", "K"], b"distance,field,freq\n2,150,1\n5,55,1.2\n", 2,
         "(standard input):3: mixed freq on one radial: 1.2 here, 1 at (standard input):2"),
        (["--units", "K", "--freq", "1", "--from", "100", "--to", "200"], head + points, 1,
         "dunax: every point lies outside the fitted range 100..200 km"),
        (["--units", "K"], head + points, 2, "dunax: no freq: a column freq or --freq MHz"),
        (["--units", "K", "--freq", "1", "--sigma", "8", "--effective", "300"], head + points, 2,
         "dunax: sigma and effective are both fixed: a fit needs one of them free"),
        (["--units", "K", "--freq", "3"], head + points, 2, "dunax: --freq 3 is out of range: 0.5 to 2 MHz"),
        (["--units", "K", "--freq", "1"], b"distance,strength\n", 2, "(standard input):1: unknown column 'strength'"),
    )
    for args, table, status, message in cases:
        r = fit_run(program, args, table)
        expect(r.returncode == status, f"{args}: status {r.returncode}")
        expect(message.encode() in r.stderr.splitlines(), f"{args}: {r.stderr!r}")


@case
def fit_plot_written(program, version, line_end):
    with open(os.path.join(here, "radial.csv"), "rb") as f:
        table = f.read()
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "radial.svg")
        r = fit_run(program, ["--units", "K", "--freq", "1", "--plot", path], table)
        expect(r.returncode == 0, f"status {r.returncode}: {r.stderr!r}")
        with open(path, "rb") as f:
            svg = f.read()
    expect(svg.startswith(b"<?xml") and svg.endswith(b"</svg>\n"), repr(svg[:40]))
    expect(svg.count(b'class="measured fitted"') == 16 and svg.count(b'class="measured outside"') == 4, "the points")
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "no-such-folder", "radial.svg")
        r = fit_run(program, ["--units", "K", "--freq", "1", "--plot", path], table)
    expect(r.returncode == 2, f"an unwritable plot: status {r.returncode}")
    expect(r.stderr.startswith(b"dunax: '") and b"radial.svg': " in r.stderr, repr(r.stderr))


def main():
    if sys.argv[1:] == ["--list"]:
        print("\n".join(cases))
        return
    version, line_end = sys.argv[1], sys.argv[2]
    split = sys.argv.index("--")
    program, name = sys.argv[3:split], sys.argv[split + 1]
    os.chdir(here)
    cases[name](program, version, line_end)
    print(f"{name}: passed")


if __name__ == "__main__":
    main()
