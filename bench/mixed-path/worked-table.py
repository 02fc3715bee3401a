#!/usr/bin/env python3
"""The worked mixed paths of the docs and the tests, computed independently of
the propagation library: each ground's smooth-earth field by Fock's integral
(nearer than x = 1) or the residue series (from x = 1 on), the project's
mpmath calculation in bench/smooth-earth/reference-values.py, and the two
methods worked on those fields here:

  Millington: E_R = E_1(s_1) - E_2(s_1) + E_2(s_2) - ... + E_k(r) in dB, E_T
  the same from the receiver's end, the field (E_R + E_T)/2;
  equivalent distance: at each boundary the field that arrives is carried on
  along the next ground's curve from the distance at which that curve gives
  it (found here by bisection on the field's logarithm).

Writes tests/propagation/mixed-path/worked.csv (each field in dBuV/m for an
effective field of 100 mV/m at 1 km, the equivalent distances in km) and
doc/mixed-path-table.md, the table that doc/accuracy.md shows; prints the
equivalent distances. Needs python3-mpmath; takes two minutes on six
processes.
"""
import functools
import importlib.util
import math
import multiprocessing
import pathlib

import mpmath as mp

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
OUT = ROOT / "tests" / "propagation" / "mixed-path" / "worked.csv"
TABLE = ROOT / "doc" / "mixed-path-table.md"
reference_module = importlib.util.spec_from_file_location(
    "reference_values", ROOT / "bench" / "smooth-earth" / "reference-values.py")
rv = importlib.util.module_from_spec(reference_module)
reference_module.loader.exec_module(rv)

EFFECTIVE_MV_M = 100.0  # at 1 km
ROOTS = 30
LAND, SEA, GOOD_LAND = (3, 22), (5000, 80), (10, 15)
OPEN = math.inf
# (label, MHz, sections as (end km, (sigma, epsilon)), distances km)
PATHS = [
    ("land-sea-land", 1.0, [(40, LAND), (120, SEA), (OPEN, LAND)], (20, 40, 41, 50, 80, 120, 121, 150, 250)),
    ("coastal", 0.54, [(15, GOOD_LAND), (OPEN, SEA)], (10, 15, 16, 25, 50, 100, 200)),
    ("coastal", 1.6, [(15, GOOD_LAND), (OPEN, SEA)], (10, 15, 16, 25, 50, 100, 200)),
    ("land-sea", 1.0, [(30, LAND), (OPEN, SEA)], (100,)),
    ("sea-land", 1.0, [(70, SEA), (OPEN, LAND)], (100,)),
]


@functools.lru_cache(maxsize=None)
def residue_roots(f, ground):
    """The first ROOTS roots of w'(t) = q w(t) for the ground, followed from q = 0."""
    mp.mp.dps = 15
    _, q = rv.path(f, *ground)
    return [rv.se.root(s, q) for s in range(1, ROOTS + 1)]


def attenuation(f, ground, d):
    """|W| of one ground at d km over the smooth earth, as the reference has it."""
    mp.mp.dps = 15
    x_per_km, q = rv.path(f, *ground)
    x = x_per_km * d
    if x >= 1:
        return float(abs(rv.se.smooth_earth(x, q, residue_roots(f, ground))))
    return float(abs(rv.fock_integral(x, q)))


def field_db(f, ground, d):
    """The field in dB for a unit effective field at 1 km: |W| / d."""
    return 20 * math.log10(attenuation(f, ground, d) / d)


def equivalent_distances(case):
    """At each boundary, the distance on the next ground's curve that gives the field arriving there."""
    _, f, sections, _ = case
    found, shift = [], 0.0
    for (s, ground), (_, next_ground) in zip(sections, sections[1:]):
        arriving = field_db(f, ground, s + shift)
        low, high = (s + shift) / 8, (s + shift) * 8  # the field falls at least as 1/d: a factor 8 brackets
        while field_db(f, next_ground, low) < arriving:
            low /= 8
        while field_db(f, next_ground, high) > arriving:
            high *= 8
        while high / low > 1 + 1e-9:
            middle = math.sqrt(low * high)
            low, high = (middle, high) if field_db(f, next_ground, middle) > arriving else (low, middle)
        found.append(math.sqrt(low * high))
        shift = found[-1] - s
    return found


def terms(case, r, equivalents):
    """The homogeneous fields the methods take at r, as (ground, distance) pairs: Millington's forward
    and reverse terms, each a list of (plus, minus) pairs and a last one, and the equivalent-distance one."""
    _, f, sections, _ = case
    inside = [s for s, _ in sections if s < r]  # the boundaries short of r
    grounds = [g for _, g in sections]
    k = len(inside)
    forward = [((grounds[i], s), (grounds[i + 1], s)) for i, s in enumerate(inside)], (grounds[k], r)
    reverse = [((grounds[i + 1], r - s), (grounds[i], r - s)) for i, s in enumerate(inside)], (grounds[0], r)
    shift = equivalents[k - 1] - inside[k - 1] if k else 0.0
    return forward, reverse, (grounds[k], r + shift)


def needed(case, r, equivalents):
    forward, reverse, equivalent = terms(case, r, equivalents)
    pairs = [t for pairs, _ in (forward, reverse) for pair in pairs for t in pair]
    return pairs + [forward[1], reverse[1], equivalent]


def worked_row(case, r, equivalents, e):
    """Millington's sums, their mean and the equivalent-distance field at r, in dB for a unit effective
    field; e gives a ground's field in dB at a distance."""
    forward, reverse, equivalent = terms(case, r, equivalents)

    def total(sum_terms):
        pairs, last = sum_terms
        return sum(e(*plus) - e(*minus) for plus, minus in pairs) + e(*last)

    e_r, e_t = total(forward), total(reverse)
    return e_r, e_t, (e_r + e_t) / 2, e(*equivalent)  # the equivalent field is the curve's own at r + shift


def evaluate(item):
    f, ground, d = item
    return item, field_db(f, ground, d)


def sections_text(sections):
    return ";".join(("*" if s == OPEN else f"{s:g}") + f":{g[0]:g}:{g[1]:g}" for s, g in sections)


def main():
    with multiprocessing.Pool(6) as pool:
        equivalents = pool.map(equivalent_distances, PATHS)
        items = sorted({(c[1], g, d) for c, eq in zip(PATHS, equivalents) for r in c[3] for g, d in needed(c, r, eq)})
        fields = dict(pool.map(evaluate, items))
    dbuv = 20 * math.log10(EFFECTIVE_MV_M) + 60
    lines = ["label,freq_mhz,sections,dist_km,forward_dbuv,reverse_dbuv,millington_dbuv,equivalent_dbuv,equivalent_distances"]
    table = ["| Path | MHz | km | E_R | E_T | Millington | Equivalent distance |",
             "|---|--:|--:|--:|--:|--:|--:|"]
    for case, eq in zip(PATHS, equivalents):
        label, f, sections, distances = case
        for r in distances:
            values = [v + dbuv for v in worked_row(case, r, eq, lambda g, d: fields[f, g, d])]
            lines.append(f"{label},{f:g},{sections_text(sections)},{r:g}," + ",".join(f"{v:.4f}" for v in values) +
                         "," + ";".join(f"{d:.4f}" for d in eq))
            table.append(f"| {label} `{sections_text(sections)}` | {f:g} | {r:g} | " + " | ".join(f"{v:.2f}" for v in values) + " |")
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text("\n".join(lines) + "\n")
    TABLE.write_text("\n".join(table) + "\n")
    for case, eq in zip(PATHS, equivalents):
        print(f"{case[0]} {case[1]:g} MHz: equivalent distances " + ", ".join(f"{d:.3f} km" for d in eq))


if __name__ == "__main__":
    main()
