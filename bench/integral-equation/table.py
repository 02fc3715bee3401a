#!/usr/bin/env python3
"""The worked radials' table for doc/accuracy.md: the code's integral
equation (integral_worked_radials) beside the independent script's
(worked-radials.py), and the script's Millington and equivalent-distance
values, each field in dBuV/m for 100 mV/m at 1 km.
Usage: table.py CODE_CSV SCRIPT_CSV > doc/integral-radials-table.md"""
import csv
import sys


def rows(path):
    with open(path, newline="") as f:
        return {(r["radial"], r["freq_mhz"], r["earth"], float(r["distance_km"])): r for r in csv.DictReader(f)}


def main():
    code, script = rows(sys.argv[1]), rows(sys.argv[2])
    print("| Sections | MHz | Earth | km | Integral equation, code | Same, script | Millington | "
          "Equivalent distance | Integral minus Millington |")
    print("|---|--:|---|--:|--:|--:|--:|--:|--:|")
    for key, c in code.items():
        s = script[key]
        integral = float(c["integral_dbuv"])
        millington = float(s["millington_dbuv"])
        print(f"| `{key[0]}` | {key[1]} | {key[2]} | {key[3]:g} | {integral:.3f} | {float(s['integral_dbuv']):.3f} | "
              f"{millington:.3f} | {float(s['equivalent_dbuv']):.3f} | {round(integral - millington, 2) + 0.0:+.2f} dB |")


if __name__ == "__main__":
    main()
