#!/usr/bin/env python3
"""Writes the mpmath values that the smooth-earth tests check against, into
tests/propagation/smooth-earth/:

  airy-values.csv          Ai and Ai' on both sides of each switch of the
                           complex Airy functions;
  plane-earth-values.csv   F(u), F'(u), F''(u) of the complex plane-earth
                           function on both sides of its switch;
  reference.csv            |W| of the smooth earth over the input domain;
  crossover.csv            |W| by Fock's integral alone at x = 0.05 to 0.4,
                           around and across where the program hands over
                           from its small-distance form to the residue series.

The smooth earth is that of smooth-earth.py beside this script, with the
program's own path constants: the earth of 4/3 x 6370 km, the wavelength
299.7 m / f[MHz] and eta = epsilon - i·17.9731·sigma/f. It is computed two
independent ways: nearer than x = 1 by Fock's integral
  W = (1/2)·e^{i·pi/4}·sqrt(x/pi)·∫ e^{-ixt}·w(t)/(w'(t) - q·w(t)) dt
along the rays arg t = -2pi/3 and -pi/6 (which enclose every root), and from
x = 1 on by the residue series over 30 roots followed from q = 0. Where both
apply (x from 1 to 3) they are compared and the largest difference printed.
Needs python3-mpmath. Takes a few minutes on six processes; with table
names as arguments (say `crossover`), writes those alone.
"""
import importlib.util
import math
import multiprocessing
import pathlib
import sys

import mpmath as mp

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE.parents[1] / "tests" / "propagation" / "smooth-earth"
script = importlib.util.spec_from_file_location("smooth_earth", HERE / "smooth-earth.py")
se = importlib.util.module_from_spec(script)
script.loader.exec_module(se)

EARTH_KM = 4 / 3 * 6370
FREQUENCIES = (0.5, 1.0, 2.0)
GROUNDS = ((5000, 80), (5000, 1), (30, 15), (8, 15), (2, 15), (0.5, 15), (0.1, 15), (0.1, 4), (0.1, 1), (1, 100))
DISTANCES_KM = (1, 10, 30, 60, 100, 200, 400, 800, 1609.34)
ROOTS = 30
CROSSOVER_X = (0.05, 0.08, 0.1, 0.105, 0.11, 0.115, 0.12, 0.125, 0.15, 0.2, 0.25, 0.3, 0.33, 0.35, 0.4)


def path(f_mhz, sigma, epsilon):
    """x per km and q, as the program forms them."""
    wavelength_km = 0.2997 / f_mhz
    m = (math.pi * EARTH_KM / wavelength_km) ** (1 / 3)
    eta = complex(epsilon, -17.9731 * sigma / f_mhz)
    return m / EARTH_KM, -1j * m * mp.sqrt(eta - 1) / eta


def fock_integral(x, q):
    def integrand(t):
        wt = se.w(t)
        return mp.exp(-1j * x * t) * wt / (se.w_prime(t) - q * wt)

    reach = 45 / x  # e^{-x·r·sin(pi/6)} below 1e-9 at the far end
    total = 0
    for theta, sign in ((-2 * mp.pi / 3, -1), (-mp.pi / 6, 1)):
        d = mp.exp(1j * theta)
        total += sign * d * mp.quad(lambda r: integrand(r * d), [reach * k / 12 for k in range(13)])
    return 0.5 * mp.exp(1j * mp.pi / 4) * mp.sqrt(x / mp.pi) * total


def ground_values(case):
    f, sigma, epsilon = case
    mp.mp.dps = 20
    x_per_km, q = path(f, sigma, epsilon)
    roots = se.roots(q, ROOTS)
    rows, worst = [], 0.0
    for d in DISTANCES_KM:
        x = x_per_km * d
        by_series = abs(se.smooth_earth(x, q, roots)) if x >= 1 else None
        by_integral = abs(fock_integral(x, q)) if x < 3 else None
        if by_series is not None and by_integral is not None:
            worst = max(worst, abs(float(20 * mp.log10(by_series / by_integral))))
        value = by_series if x >= 1 else by_integral
        rows.append(f"{f:g},{sigma:g},{epsilon:g},{d:g},{float(value)!r}")
    return rows, worst


def crossover_values(case):
    f, sigma, epsilon = case
    mp.mp.dps = 20
    _, q = path(f, sigma, epsilon)
    return [f"{f:g},{sigma:g},{epsilon:g},{x:g},{float(abs(fock_integral(x, q)))!r}" for x in CROSSOVER_X]


def airy_rows():
    # Both sides of the oscillating radius 7, the decaying radius 5.5 and the
    # angle 2pi/3, and points well inside each region.
    points = [(r, a) for r in (6.9, 7.1) for a in (121, 150, 180, -150)]
    points += [(r, a) for r in (5.4, 5.6) for a in (0, 60, 119, -119)]
    points += [(r, a) for r in (3, 12) for a in (119.9, 120.1, -119.9, -120.1)]
    points += [(r, a) for r in (0.5, 2, 30, 90) for a in (0, 90, 180, -170)]
    mp.mp.dps = 30
    rows = []
    for r, degrees in points:
        z = mp.mpc(r * mp.cos(mp.radians(degrees)), r * mp.sin(mp.radians(degrees)))
        ai, aip = mp.airyai(z), mp.airyai(z, derivative=1)
        rows.append(",".join(repr(float(v)) for v in (z.real, z.imag, ai.real, ai.imag, aip.real, aip.imag)))
    return rows


def plane_earth_rows():
    points = [(r, a) for r in (4.2, 4.4) for a in (0, -5, -30, -50)]
    points += [(r, a) for r in (0.01, 1, 10, 130) for a in (0, -45)]
    mp.mp.dps = 30
    sqrt_pi = mp.sqrt(mp.pi)
    rows = []
    for r, degrees in points:
        u = mp.mpc(r * mp.cos(mp.radians(degrees)), r * mp.sin(mp.radians(degrees)))
        w = mp.exp(-u * u) * mp.erfc(1j * u)  # w(-u)
        f = 1 - 1j * sqrt_pi * u * w
        df = -1j * sqrt_pi * (1 - 2 * u * u) * w - 2 * u
        d2f = -1j * sqrt_pi * (4 * u**3 - 6 * u) * w - 4 + 4 * u * u
        rows.append(",".join(repr(float(v)) for c in (u, f, df, d2f) for v in (c.real, c.imag)))
    return rows


def write(name, header, rows):
    (OUT / name).write_text(header + "\n" + "\n".join(rows) + "\n")


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    wanted = sys.argv[1:] or ["airy-values", "plane-earth-values", "reference", "crossover"]
    if "airy-values" in wanted:
        write("airy-values.csv", "z_re,z_im,ai_re,ai_im,ai_prime_re,ai_prime_im", airy_rows())
    if "plane-earth-values" in wanted:
        write("plane-earth-values.csv", "u_re,u_im,f_re,f_im,df_re,df_im,d2f_re,d2f_im", plane_earth_rows())
    cases = [(f, s, e) for f in FREQUENCIES for s, e in GROUNDS]
    with multiprocessing.Pool(6) as pool:
        if "reference" in wanted:
            results = pool.map(ground_values, cases)
            write("reference.csv", "freq_mhz,sigma_mmho_m,epsilon,dist_km,attenuation",
                  [r for rows, _ in results for r in rows])
            print(f"series against integral, x from 1 to 3: at most {max(w for _, w in results):.2e} dB",
                  file=sys.stderr)
        if "crossover" in wanted:
            rows = pool.map(crossover_values, cases)
            write("crossover.csv", "freq_mhz,sigma_mmho_m,epsilon,x,attenuation", [r for rs in rows for r in rs])
