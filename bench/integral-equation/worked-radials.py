#!/usr/bin/env python3
"""The worked radials by a second, independent discretisation of the path's
integral equation, and Millington's and the equivalent-distance method from
homogeneous curves solved the same way. Pure Python, no numpy.

    W(d) = 1 - sqrt(i d/lambda) * int_0^d W(x) [Delta(x) + c (d - x)/(2a)]
                 exp(-i c k d x (d - x)/(8 a^2)) dx / sqrt(x (d - x))

W is piecewise linear in u = sqrt(x - s) on a graded grid of each section
(s its start), collocated at the grid points and marched outward; the far
intervals take a 2-point Gauss rule in u, the near ones u = u_d - w^2
(u_d = sqrt(d - s)), which removes 1/sqrt(d - x). Two grids, the second
with every interval halved, are combined by Richardson's rule (the error
goes as h^2).

Usage: worked-radials.py [refinement]   (prints a CSV of every value)
"""
import cmath
import math
import sys

LIGHT_KM_S = 299700.0
CONDUCTIVITY = 17.9731
RADIUS_KM = 4.0 / 3.0 * 6370.0
SEA = (5000.0, 80.0)
CURVE_REACH_KM = 3000.0

G2 = [(-1 / math.sqrt(3), 1.0), (1 / math.sqrt(3), 1.0)]
G6 = [(-0.9324695142031521, 0.1713244923791704), (-0.6612093864662645, 0.3607615730481386),
      (-0.2386191860831969, 0.4679139345726910), (0.2386191860831969, 0.4679139345726910),
      (0.6612093864662645, 0.3607615730481386), (0.9324695142031521, 0.1713244923791704)]


def impedance(freq, ground):
    sigma, eps = ground
    eta = complex(eps, -CONDUCTIVITY * sigma / freq)
    return cmath.sqrt(eta - 1) / eta


def grid(sections, reach, extra, refinement):
    """Nodes (x, section start, u, delta index): graded from each start."""
    nodes = [(0.0, 0.0, 0.0, 0)]
    start = 0.0
    for k, (end, _) in enumerate(sections):
        end = min(end, reach)
        if end <= start:
            break
        cuts = sorted({start + 0.01 * 1.4 ** n for n in range(60)} | set(extra))
        xs = [x for x in cuts if start < x < end]
        marks = [start]
        for x in xs + [end]:
            while x - marks[-1] > max(4.0, 0.1 * marks[-1]):  # 4 km, or a tenth of the distance
                marks.append(marks[-1] + max(4.0, 0.1 * marks[-1]))
            marks.append(x)
        for a, b in zip(marks, marks[1:]):
            ua, ub = math.sqrt(a - start), math.sqrt(b - start)
            for j in range(1, refinement + 1):
                u = ua + (ub - ua) * j / refinement
                x = b if j == refinement else start + u * u
                nodes.append((x, start, u, k))
        start = end
    return nodes


def solve(freq, sections, earth, reach, extra, refinement):
    wavelen = LIGHT_KM_S / (1e6 * freq)
    c = 1.0 if earth == "smooth" else 0.0
    curvature = c / (2 * RADIUS_KM)
    phase = c * 2 * math.pi / wavelen / (8 * RADIUS_KM ** 2)
    deltas = [impedance(freq, g) for _, g in sections]
    nodes = grid(sections, reach, extra, refinement)
    # Intervals: consecutive nodes of one section (a section's first interval
    # starts at the previous node, its start, with u = 0).
    intervals = []
    for i in range(1, len(nodes)):
        x, s, u, k = nodes[i]
        xa = nodes[i - 1][0]
        intervals.append((i - 1, i, s, math.sqrt(max(xa - s, 0.0)), u, deltas[k]))
    w = [1.0 + 0j] + [0j] * (len(nodes) - 1)

    def kernel(d, x, delta):
        f = (delta + curvature * (d - x)) / math.sqrt(x)
        return f * cmath.exp(-1j * phase * d * x * (d - x)) if phase else f

    for i in range(1, len(nodes)):
        d = nodes[i][0]
        known = 0j
        own = 0j
        for (ia, ib, s, ua, ub, delta) in intervals[:i]:
            ud = math.sqrt(d - s)
            h = ub - ua
            if ud - ub >= 2 * h:  # far: Gauss in u of hat-interpolated W
                for t, wt in G2:
                    u = ua + h * (t + 1) / 2
                    x = s + u * u
                    g = wt * h / 2 * 2 * u * kernel(d, x, delta) / math.sqrt(d - x)
                    known += g * (w[ia] * (ub - u) + w[ib] * (u - ua)) / h
            else:  # near: u = ud - z^2, dx/sqrt(d - x) = 4 u dz / sqrt(ud + u)
                za, zb = math.sqrt(max(ud - ub, 0.0)), math.sqrt(ud - ua)
                for t, wt in G6:
                    z = za + (zb - za) * (t + 1) / 2
                    u = ud - z * z
                    x = s + u * u
                    g = wt * (zb - za) / 2 * 4 * u / math.sqrt(ud + u) * kernel(d, x, delta)
                    la, lb = (ub - u) / h, (u - ua) / h
                    known += g * w[ia] * la
                    if ib == i:
                        own += g * lb
                    else:
                        known += g * w[ib] * lb
        scale = cmath.exp(1j * math.pi / 4) * math.sqrt(d / wavelen)
        w[i] = (1 - scale * known) / (1 + scale * own)
    return {round(n[0], 9): w[i] for i, n in enumerate(nodes)}


def richardson(freq, sections, earth, reach, at, refinement):
    """W at the coarse grid's nodes (the finer grid holds them all),
    Richardson-extrapolated."""
    coarse = solve(freq, sections, earth, reach, at, refinement)
    fine = solve(freq, sections, earth, reach, at, 2 * refinement)
    return {x: (4 * fine[x] - w) / 3 for x, w in coarse.items()}


def attenuation_db(freq, sections, earth, reach, at, refinement):
    """20 log |W| at the distances `at`."""
    w = richardson(freq, sections, earth, reach, at, refinement)
    return {d: 20 * math.log10(abs(w[round(d, 9)])) for d in at}


def field_db(curve, d):
    """A homogeneous curve's 20 log(|W|/d) at d, log-interpolated between nodes."""
    xs = curve[0]
    lo, hi = 0, len(xs) - 1
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if xs[mid] <= d:
            lo = mid
        else:
            hi = mid
    t = (math.log(d) - math.log(xs[lo])) / (math.log(xs[hi]) - math.log(xs[lo])) if lo > 0 else (d - xs[0]) / (xs[hi] - xs[0])
    value = curve[1][lo] + t * (curve[1][hi] - curve[1][lo])
    return value - 20 * math.log10(d)


def homogeneous_curve(freq, ground, earth, reach, at, refinement):
    w = richardson(freq, [(math.inf, ground)], earth, reach, at, refinement)
    xs = sorted(x for x in w if x > 0)
    return (xs, [20 * math.log10(abs(w[x])) for x in xs])


def millington(curves, ends, d):
    """The mean of the forward and the reverse chain, in dB of |W|."""
    cuts = [e for e in ends[:-1] if e < d]
    n = len(cuts) + 1
    forward = field_db(curves[0], cuts[0]) if cuts else field_db(curves[0], d)
    for k in range(1, n):
        forward += field_db(curves[k], cuts[k] if k < n - 1 else d) - field_db(curves[k], cuts[k - 1])
    back = [d - c for c in reversed(cuts)]
    rc = list(reversed(curves[:n]))
    reverse = field_db(rc[0], back[0]) if back else field_db(rc[0], d)
    for k in range(1, n):
        reverse += field_db(rc[k], back[k] if k < n - 1 else d) - field_db(rc[k], back[k - 1])
    return (forward + reverse) / 2 + 20 * math.log10(d)


def equivalent_distance(curves, ends, d):
    """Each section continues its own curve from the distance at which that
    curve has the field reached at the section's start, in dB of |W|."""
    start, shift, k = 0.0, 0.0, 0
    while k < len(ends) - 1 and ends[k] < d:
        reached = field_db(curves[k], ends[k] - start + shift)
        lo, hi = 1e-3, curves[k + 1][0][-1]
        for _ in range(200):
            mid = math.sqrt(lo * hi)
            if field_db(curves[k + 1], mid) > reached:
                lo = mid
            else:
                hi = mid
        start, shift, k = ends[k], math.sqrt(lo * hi), k + 1
    return field_db(curves[k], d - start + shift) + 20 * math.log10(d)


# The docs' worked radials, as the batch writes them: land (3 mmho/m, 22)
# and sea (5000 mmho/m, 80) at 1 MHz, good land (10 mmho/m, 15) and sea
# at 1.6 MHz.
LAND_3 = (3.0, 22.0)
GOOD_LAND = (10.0, 15.0)
RADIALS = [
    ("40:3:22;120:5000:80;*:3:22", 1.0, [(40.0, LAND_3), (120.0, SEA), (math.inf, LAND_3)],
     [20.0, 41.0, 50.0, 80.0, 120.0, 121.0, 147.0, 150.0, 250.0]),
    ("30:3:22;*:5000:80", 1.0, [(30.0, LAND_3), (math.inf, SEA)], [30.0, 31.0, 32.0, 34.6, 35.4, 40.0, 60.0, 100.0]),
    ("15:10:15;*:5000:80", 1.6, [(15.0, GOOD_LAND), (math.inf, SEA)], [16.0, 25.0, 50.0, 100.0, 200.0]),
]
# Each field in dBuV/m for an effective field of 100 mV/m at 1 km.
EFFECTIVE_DBUV = 100.0


def main():
    refinement = int(sys.argv[1]) if len(sys.argv) > 1 else 2
    print("radial,freq_mhz,earth,distance_km,integral_dbuv,millington_dbuv,equivalent_dbuv")
    for name, freq, sections, at in RADIALS:
        reach = max(at)
        ends = [e for e, _ in sections]
        for earth in ("flat", "smooth"):
            values = attenuation_db(freq, sections, earth, reach, at, refinement)
            # The curves hold a node at every distance the two chains read.
            reads = sorted(set(at) | {e for e in ends if e < reach} | {d - e for d in at for e in ends if e < d})
            # and reach far enough for the equivalent distances.
            curves = [homogeneous_curve(freq, g, earth, CURVE_REACH_KM, reads, refinement) for _, g in sections]
            for d in at:
                to_dbuv = EFFECTIVE_DBUV - 20 * math.log10(d)
                print(f"{name},{freq:g},{earth},{d:g},{values[d] + to_dbuv:.3f},{millington(curves, ends, d) + to_dbuv:.3f},"
                      f"{equivalent_distance(curves, ends, d) + to_dbuv:.3f}")
            sys.stdout.flush()


if __name__ == "__main__":
    main()
