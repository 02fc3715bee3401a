#!/usr/bin/env python3
"""The docs' table of what the flat earth costs at 50 and 100 miles, from a
producer's answers (bench/smooth-earth/run.sh): how far the flat-earth field
runs above the smooth-earth field, in percent, by ground and frequency.
Writes the table in Markdown to the file named, and prints it with the
ranges in percent and dB (there, on the rows that DUNAX marks with `*` there,
and at the flat-earth distance and twice it) and the ground loss beside the
curvature's.

Usage: table.py ANSWERS.csv TABLE.md
"""
import csv
import math
import sys

# The grounds by the names that the docs' table of grounds gives them.
GROUND_NAMES = {
    (5000, 80): "sea water",
    (30, 15): "good land",
    (8, 15): "average land",
    (2, 15): "poor land",
    (1, 15): "medium dry ground",
}


MILE_KM = 1.609344


def flat_earth_km(freq_mhz):
    return 80 / freq_mhz ** (1 / 3)


def excess(row):
    return float(row["flat"]) / float(row["smooth"])


def span(values):
    lo, hi = min(values), max(values)
    return f"+{100 * (lo - 1):.1f} to +{100 * (hi - 1):.1f} %, {20 * math.log10(lo):.2f} to {20 * math.log10(hi):.2f} dB"


def marked(row):
    """Whether DUNAX marks the row with `*`: its distance strictly beyond
    the flat-earth distance, 80 / cbrt(f) km."""
    return float(row["dist_km"]) > flat_earth_km(float(row["freq_mhz"]))


def ground_label(sigma, epsilon):
    name = GROUND_NAMES.get((sigma, epsilon))
    numbers = f"{sigma:g} mmho/m, {epsilon:g}"
    return f"{name} ({numbers})" if name else numbers


def main(answers_path, table_path):
    with open(answers_path, newline="") as f:
        rows = list(csv.DictReader(f))
    by_case = {(r["case"], float(r["freq_mhz"]), float(r["sigma_mmho_m"]), float(r["epsilon"])): r
               for r in rows if r["case"] in ("50 mi", "100 mi")}
    frequencies = sorted({k[1] for k in by_case if k[0] == "50 mi"})
    grounds = sorted({(k[2], k[3]) for k in by_case if k[0] == "50 mi"}, key=lambda g: (-g[0], -g[1]))
    columns = [(d, f) for d in ("50 mi", "100 mi") for f in frequencies]
    lines = ["| Ground (conductivity, dielectric constant) | "
             + " | ".join(f"{d}, {f:g} MHz" for d, f in columns) + " |",
             "|---|" + "--:|" * len(columns)]
    spans = {d: [] for d in ("50 mi", "100 mi")}
    marked_spans = {d: [] for d in ("50 mi", "100 mi")}
    for sigma, epsilon in grounds:
        cells = []
        for d, f in columns:
            e = excess(by_case[(d, f, sigma, epsilon)])
            spans[d].append(e)
            if marked(by_case[(d, f, sigma, epsilon)]):
                marked_spans[d].append(e)
            cells.append(f"+{100 * (e - 1):.1f} %")
        lines.append(f"| {ground_label(sigma, epsilon)} | " + " | ".join(cells) + " |")
    with open(table_path, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines))
    for d, values in spans.items():
        print(f"at {d}: {span(values)}")
        inside = [f"{f:g} MHz, whose flat-earth distance is {flat_earth_km(f) / MILE_KM:.2f} mi" for f in frequencies
                  if not any(marked(r) for k, r in by_case.items() if k[0] == d and k[1] == f)]
        note = f" (none at {'; '.join(inside)})" if inside else ""
        print(f"at {d} on the rows marked *: {span(marked_spans[d])}{note}")
    for case, where in (("fed", "the flat-earth distance"), ("2 fed", "twice the flat-earth distance")):
        print(f"at {where}: {span([excess(r) for r in rows if r['case'] == case])}")
    for r in rows:
        if r["case"] == "loss":
            print(f"{r['freq_mhz']} MHz, {r['sigma_mmho_m']} mmho/m, {r['epsilon']}, {r['dist_km']} km: ground loss "
                  f"{-20 * math.log10(float(r['flat'])):.2f} dB, curvature {20 * math.log10(excess(r)):.2f} dB")
    far = [r for r in rows if r["case"] == "path" and float(r["sigma_mmho_m"]) == 5000]
    last = max(far, key=lambda r: float(r["dist_km"]))
    print(f"sea water at {last['dist_km']} km: flat |F| {float(last['flat']):.3f}, flat above smooth "
          f"{excess(last):.0f} times, {20 * math.log10(excess(last)):.1f} dB")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
