#!/usr/bin/env python3
"""Rows for the batch's measurements, the same every time (seeded).

    make-rows.py KIND COUNT > FILE

KIND: radials (modes G and E across the domain, on 20 grounds, the
distances along each), contours (mode D on the same grounds), grounds (G
rows whose grounds all differ: a smooth-earth path each).
"""
import random
import sys

header = "mode,units,freq,effective,sigma,epsilon,distance,field"


def ground(r):
    return r.choice([0.5, 0.54, 0.7, 1.0, 1.3, 1.6, 2.0]), r.choice([0.5, 2, 8, 15, 30, 5000]), r.choice([4, 15, 80])


def main():
    kind, count = sys.argv[1], int(sys.argv[2])
    r = random.Random(20261230)
    grounds = [ground(r) for _ in range(20)]
    out = [header]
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
        if kind == "contours":
            out.append(f"D,{units},{f},{round(r.uniform(100, 5000), 1)},{s},{e},,{r.choice([2, 5, 10, 25])}")
        elif i % 2 == 0 or kind == "grounds":
            out.append(f"G,{units},{f},{round(r.uniform(0.1, 5000), 2)},{s},{e},{dist},")
        else:
            out.append(f"E,{units},{f},,{s},{e},{dist},{round(r.uniform(0.01, 100), 4)}")
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
