#!/usr/bin/env python3
"""The batch's examples in the README and in dunax(1) give what they show.

  check-examples.py DUNAX README.md doc/dunax.1

Each example whose output the text shows is run with DUNAX first on PATH, in
an empty folder, and its output compared with the text line by line. In the
README an example is an indented block: `$ ` and the command (its further
lines indented deeper), then the output. In the manual page it is a `.nf`
block with the command, then "gives" and a `.nf` block with the output.
"""
import os
import re
import subprocess
import sys
import tempfile


def readme_examples(text):
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        if lines[i].startswith("    $ "):
            command = [lines[i][6:]]
            i += 1
            while i < len(lines) and lines[i].startswith("        "):
                command.append(lines[i].strip())
                i += 1
            output = []
            while i < len(lines) and lines[i].startswith("    ") and not lines[i].startswith("    $ "):
                output.append(lines[i][4:])
                i += 1
            if output:
                yield "\n".join(command), output
        else:
            i += 1


def man_unescaped(line):
    return line.replace("\\-", "-").replace("\\e", "\\")


def man_examples(text):
    blocks = re.finditer(r"\.nf\n(.*?)\n\.fi\n", text, flags=re.S)
    previous = None
    for block in blocks:
        if previous and "dunax" in previous.group(1) and re.fullmatch(
                r"\n\.RE\n\.PP\ngives\n\.PP\n\.RS\n", text[previous.end() - 1:block.start()]):
            yield (man_unescaped(previous.group(1)),
                   [man_unescaped(line) for line in block.group(1).split("\n")])
        previous = block


def main():
    program, readme, man_page = sys.argv[1:4]
    folder = os.path.dirname(os.path.abspath(program))
    env = dict(os.environ, PATH=folder + os.pathsep + os.environ.get("PATH", ""), LC_ALL="C")
    examples = [(readme, e) for e in readme_examples(open(readme, encoding="utf-8").read())]
    examples += [(man_page, e) for e in man_examples(open(man_page, encoding="utf-8").read())]
    failed = 0
    for name, (command, shown) in examples:
        with tempfile.TemporaryDirectory() as empty:
            r = subprocess.run(["bash", "-c", "set -o pipefail; " + command], cwd=empty, env=env,
                               capture_output=True, text=True, timeout=60)
        got = r.stdout.rstrip("\n").split("\n")
        if got != shown:
            failed += 1
            print(f"{os.path.basename(name)}: the example\n  {command}\nshows\n  " + "\n  ".join(shown) +
                  "\nbut gives\n  " + "\n  ".join(got) + (f"\n({r.stderr.strip()})" if r.stderr else ""))
    print(f"{len(examples) - failed} passed, {failed} failed: the examples of the README and dunax(1)")
    return 1 if failed or not examples else 0


if __name__ == "__main__":
    sys.exit(main())
