#!/usr/bin/env python3
"""How far the flat earth is from a round one: the exact flat-earth attenuation
beside the smooth-earth ground wave, case by case.

Reads cases on standard input as CSV, a header line and then

    case,freq_mhz,sigma_mmho_m,epsilon,dist_km

(`case` a label, copied as it stands), and writes each to standard output as

    case,freq_mhz,sigma_mmho_m,epsilon,dist_km,flat,smooth

with `flat` the plane-earth attenuation |F| and `smooth` the smooth-earth one
|W|, both factors on the inverse-distance field. bench/smooth-earth/run.sh
writes the cases and turns the answers into the docs' plot and table; any
other program that keeps to these two lines can take this one's place.

The smooth earth is the residue series of the spherical-earth ground wave
(Fock, Wait), both antennas on the ground, vertical polarisation, an earth of
4/3 the true radius (8500 km) for the standard atmosphere. Its roots t_s of
w'(t) = q w(t) are followed from q = 0 (the zeros of Ai') by continuation, and
taken until the terms at a ground's shortest distance have fallen below a
millionth of the sum: the series needs more roots the nearer the transmitter,
120 to 170 at 30 km at 1 MHz. Needs python3-mpmath (Debian: python3-mpmath).
"""
import cmath
import csv
import math
import sys

import mpmath as mp

mp.mp.dps = 15
OMEGA = mp.exp(-2j * mp.pi / 3)
EARTH_KM = 8500.0
TERM_TOLERANCE = 1e-6
ROOT_CAP = 400


def w(t):
    return mp.airyai(OMEGA * t)


def w_prime(t):
    return OMEGA * mp.airyai(OMEGA * t, derivative=1)


def root(s, q):
    """Root s (from 1) of w'(t) = q w(t), followed from q = 0."""
    tau = -mp.airyaizero(s, derivative=1)
    t = tau * mp.exp(-1j * mp.pi / 3)
    steps = max(8, int(abs(q) * 8 / math.sqrt(float(tau))) + 8)
    for j in range(1, steps + 1):
        qj = q * j / steps
        t = t + (q / steps) / (t - qj**2)  # predictor: dt/dq = 1 / (t - q^2)
        for _ in range(30):  # Newton on w' - q w, whose derivative is t w - q w'
            step = (w_prime(t) - qj * w(t)) / (t * w(t) - qj * w_prime(t))
            t -= step
            if abs(step) < 1e-14 * abs(t):
                break
    return t


def path(f_mhz, sigma_mmho, epsilon):
    """x per km of distance, and q."""
    wavelength = 299.7 / f_mhz
    k = 2 * math.pi / wavelength
    a = EARTH_KM * 1000
    m = (k * a / 2) ** (1 / 3)
    eta = complex(epsilon, -60 * sigma_mmho * 1e-3 * wavelength)
    q = -1j * m * cmath.sqrt(eta - 1) / eta
    return m * 1000 / a, q


def roots_for(q, x_nearest):
    """Roots until the terms at x_nearest fall below TERM_TOLERANCE of the sum, twice running."""
    found, total, small = [], 0, 0
    while small < 2:
        if len(found) == ROOT_CAP:
            raise RuntimeError(f"the residue series needs more than {ROOT_CAP} roots at x = {x_nearest:.4g}")
        t = root(len(found) + 1, q)
        found.append(t)
        term = mp.exp(-1j * x_nearest * t) / (t - q**2)
        total += term
        small = small + 1 if abs(term) < TERM_TOLERANCE * abs(total) else 0
    return found


def smooth_earth(x, q, rts):
    total = sum(mp.exp(-1j * x * t) / (t - q**2) for t in rts)
    return mp.sqrt(mp.pi * x) * mp.exp(-1j * mp.pi / 4) * total


def flat_earth(numerical_distance):
    """F(w) = 1 + i sqrt(pi w) e^-w erfc(-i sqrt w), the exact plane-earth factor."""
    wn = mp.mpc(numerical_distance)
    return 1 + 1j * mp.sqrt(mp.pi * wn) * mp.exp(-wn) * mp.erfc(-1j * mp.sqrt(wn))


def main():
    cases = list(csv.DictReader(sys.stdin))
    grounds = {}
    for c in cases:
        grounds.setdefault((c["freq_mhz"], c["sigma_mmho_m"], c["epsilon"]), []).append(c)
    out = csv.writer(sys.stdout, lineterminator="\n")
    out.writerow(["case", "freq_mhz", "sigma_mmho_m", "epsilon", "dist_km", "flat", "smooth"])
    for (f, sigma, epsilon), rows in grounds.items():
        x_per_km, q = path(float(f), float(sigma), float(epsilon))
        rts = roots_for(q, x_per_km * min(float(r["dist_km"]) for r in rows))
        print(f"{f} MHz, {sigma} mmho/m, {epsilon}: {len(rts)} roots", file=sys.stderr)
        for r in rows:
            x = x_per_km * float(r["dist_km"])
            flat = abs(flat_earth(mp.conj(1j * x * q**2)))
            smooth = abs(smooth_earth(x, q, rts))
            out.writerow([r["case"], f, sigma, epsilon, r["dist_km"], f"{float(flat):.6g}", f"{float(smooth):.6g}"])
        sys.stdout.flush()


if __name__ == "__main__":
    main()
