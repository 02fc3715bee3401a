#!/usr/bin/env python3
"""How far the flat earth is from a round one: the flat-earth attenuation
beside the smooth-earth ground wave at the flat-earth distance 80 / cbrt(f) km,
at twice it, and over sea water at the longest distance DUNAX takes.

The smooth earth is the residue series of the spherical-earth ground wave
(Fock, Wait), both antennas on the ground, vertical polarisation, an earth of
4/3 the true radius (8500 km) for the standard atmosphere. Its roots t_s of
w'(t) = q w(t) are followed from q = 0 (the zeros of Ai') by continuation.
Needs python3-mpmath (Debian: python3-mpmath). Prints one line a case:
frequency, ground, distance, |F| flat, |W| smooth, and their ratio.
"""
import cmath
import math
import sys

import mpmath as mp

mp.mp.dps = 20
OMEGA = mp.exp(-2j * mp.pi / 3)


def w(t):
    return mp.airyai(OMEGA * t)


def w_prime(t):
    return OMEGA * mp.airyai(OMEGA * t, derivative=1)


def roots(q, count):
    """The first `count` roots of w'(t) = q w(t), each followed from q = 0."""
    found = []
    for s in range(1, count + 1):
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
        found.append(t)
    return found


def path(f_mhz, sigma_mmho, epsilon, earth_km=8500.0):
    """x per km of distance, q, and the flat-earth numerical distance per km."""
    wavelength = 299.7 / f_mhz
    k = 2 * math.pi / wavelength
    a = earth_km * 1000
    m = (k * a / 2) ** (1 / 3)
    eta = complex(epsilon, -60 * sigma_mmho * 1e-3 * wavelength)
    q = -1j * m * cmath.sqrt(eta - 1) / eta
    return m * 1000 / a, q


def smooth_earth(x, q, rts):
    total = sum(mp.exp(-1j * x * t) / (t - q**2) for t in rts)
    return mp.sqrt(mp.pi * x) * mp.exp(-1j * mp.pi / 4) * total


def flat_earth(numerical_distance):
    """F(w) = 1 + i sqrt(pi w) e^-w erfc(-i sqrt w), the exact plane-earth factor."""
    wn = mp.mpc(numerical_distance)
    return 1 + 1j * mp.sqrt(mp.pi * wn) * mp.exp(-wn) * mp.erfc(-1j * mp.sqrt(wn))


def compare(f_mhz, sigma, epsilon, distances_km, root_count=50):
    x_per_km, q = path(f_mhz, sigma, epsilon)
    rts = roots(q, root_count)
    for d in distances_km:
        x = x_per_km * d
        flat = abs(flat_earth(mp.conj(1j * x * q**2)))
        smooth = abs(smooth_earth(x, q, rts))
        print(f"{f_mhz:4.1f} MHz {sigma:7.1f} mmho/m eps {epsilon:3g} {d:7.1f} km"
              f"  flat {float(flat):.4f}  smooth {float(smooth):.4g}  ratio {float(flat / smooth):.3f}")
        sys.stdout.flush()


GROUNDS = ((5000, 80), (30, 15), (8, 15), (2, 15), (0.5, 15), (0.1, 15), (0.1, 4))

if __name__ == "__main__":
    for f in (0.5, 1.0, 2.0):
        flat_earth_km = 80 / f ** (1 / 3)
        for sigma, epsilon in GROUNDS:
            compare(f, sigma, epsilon, (flat_earth_km, 2 * flat_earth_km))
    compare(1.0, 5000, 80, (1609.34,), root_count=10)
