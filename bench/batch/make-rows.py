#!/usr/bin/env python3
"""Rows for the batch's measurements, the same every time (seeded).

    make-rows.py KIND COUNT > FILE

KIND: radials (modes G and E across the domain, on 20 grounds, the
distances along each), contours (mode D on the same grounds), grounds (G
rows whose grounds all differ: a smooth-earth path each), fields (mode G
alone on the 20 grounds), mixed (mode G over paths of 3 sections whose
grounds are drawn from the 20, 20 such paths), mixed-contours (mode D
over the same paths, each with its full crossing scan) and mixed-new (mode
G over the same frequencies and grounds, each row with ends of its own, so
that every row makes its path).
"""
import random
import sys

header = "mode,units,freq,effective,sigma,epsilon,distance,field"
mixed_header = header + ",sections"


def ground(r):
    return r.choice([0.5, 0.54, 0.7, 1.0, 1.3, 1.6, 2.0]), r.choice([0.5, 2, 8, 15, 30, 5000]), r.choice([4, 15, 80])


def mixed_ends(r):
    """The two ends of a path's three sections, in km."""
    first = r.uniform(5, 60)
    return first, first + r.uniform(1, 100)


def mixed_path(r, grounds):
    """A frequency and three sections from the grounds: their two ends and the grounds (sigma, epsilon)."""
    picked = r.sample(grounds, 3)
    return picked[0][0], mixed_ends(r), [(s, e) for _, s, e in picked]


def main():
    kind, count = sys.argv[1], int(sys.argv[2])
    r = random.Random(20261230)
    grounds = [ground(r) for _ in range(20)]
    paths = [mixed_path(r, grounds) for _ in range(20)]
    out = [mixed_header if kind.startswith("mixed") else header]
    for i in range(count):
        units = "KM"[i % 2]
        top = 1609.34 if units == "K" else 1000
        low = 0.160934 if units == "K" else 0.1
        dist = round(low * (top / low) ** r.random(), 3)
        dist = min(max(dist, low), top)
        if kind == "grounds":
            f, s, e = round(r.uniform(0.5, 2), 4), round(r.uniform(0.1, 5000), 3), round(r.uniform(1, 100), 3)
        else:
            f, s, e = grounds[i % len(grounds)]
        if kind.startswith("mixed"):
            f, ends, sections = paths[i % len(paths)]
            if kind == "mixed-new":
                ends = mixed_ends(r)
            text = ";".join(f"{round(end / (1 if units == 'K' else 1.609344), 3)}:{s}:{e}" for end, (s, e) in zip(ends, sections))
            if kind in ("mixed", "mixed-new"):
                out.append(f"G,{units},{f},{round(r.uniform(0.1, 5000), 2)},,,{dist},,{text};*:{sections[2][0]}:{sections[2][1]}")
            else:
                out.append(f"D,{units},{f},{round(r.uniform(100, 5000), 1)},,,,{r.choice([2, 5, 10, 25])},{text};*:{sections[2][0]}:{sections[2][1]}")
        elif kind == "contours":
            out.append(f"D,{units},{f},{round(r.uniform(100, 5000), 1)},{s},{e},,{r.choice([2, 5, 10, 25])}")
        elif i % 2 == 0 or kind in ("grounds", "fields"):
            out.append(f"G,{units},{f},{round(r.uniform(0.1, 5000), 2)},{s},{e},{dist},")
        else:
            out.append(f"E,{units},{f},,{s},{e},{dist},{round(r.uniform(0.01, 100), 4)}")
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
