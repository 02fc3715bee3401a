#!/usr/bin/env python3
"""The worked radials' table for doc/accuracy.md: the code's integral
equation (integral_worked_radials) beside the independent script's
(worked-radials.py), and the script's Millington and equivalent-distance
values. Usage: table.py CODE_CSV SCRIPT_CSV > doc/integral-radials-table.md"""
import csv
import sys


def rows(path):
    with open(path, newline="") as f:
        return {(r["radial"], r["earth"], float(r["distance_km"])): r for r in csv.DictReader(f)}


def main():
    code, script = rows(sys.argv[1]), rows(sys.argv[2])
    print("| Radial at 1 MHz | Earth | km | Integral equation, code | Same, script | Millington | "
          "Equivalent distance | Integral minus Millington |")
    print("|---|---|--:|--:|--:|--:|--:|--:|")
    for key, c in code.items():
        s = script[key]
        integral = float(c["integral_db"])
        millington = float(s["millington_db"])
        print(f"| {key[0]} | {key[1]} | {key[2]:g} | {integral:.3f} dB | {float(s['integral_db']):.3f} dB | "
              f"{millington:.3f} dB | {float(s['equivalent_distance_db']):.3f} dB | {round(integral - millington, 2) + 0.0:+.2f} dB |")


if __name__ == "__main__":
    main()
