#!/usr/bin/env python3
"""The cases of the docs' smooth-earth figures, as CSV for a producer
(smooth_earth_cases, the mpmath script smooth-earth.py, or another that
writes the same answers):

  path      1 MHz over sea water and good, average and poor land, from the
            distance given (km, 1 unless told; the mpmath script needs 30,
            where its residue series still settles within 400 roots) to the
            longest distance DUNAX takes, for the plot;
  50 mi,    0.54, 1.0 and 1.6 MHz over sea water and land from 30 down to
  100 mi    0.5 mmho/m, for the table of what the flat earth costs there;
  fed,      the same at the flat-earth distance of each frequency,
  2 fed     80 / cbrt(f) km, and at twice it, for the ranges there;
  loss      1 MHz over 1 mmho/m at the flat-earth distance and twice it: the
            ground loss beside the curvature's.

Usage: cases.py [FROM_KM]
"""
import math
import sys

MILE_KM = 1.609344
SEA = (5000, 80)
PATH_GROUNDS = (SEA, (30, 15), (8, 15), (2, 15))
TABLE_GROUNDS = PATH_GROUNDS + ((1, 15), (0.5, 15))
TABLE_FREQUENCIES = (0.54, 1.0, 1.6)
PATH_TO_KM, PATH_POINTS_PER_DECADE = 1609.34, 35

path_from_km = float(sys.argv[1]) if len(sys.argv) > 1 else 1.0
path_points = round(PATH_POINTS_PER_DECADE * math.log10(PATH_TO_KM / path_from_km)) + 1

print("case,freq_mhz,sigma_mmho_m,epsilon,dist_km")
for sigma, epsilon in PATH_GROUNDS:
    for i in range(path_points):
        km = path_from_km * (PATH_TO_KM / path_from_km) ** (i / (path_points - 1))
        print(f"path,1,{sigma:g},{epsilon:g},{min(km, PATH_TO_KM):.6g}")
for f in TABLE_FREQUENCIES:
    for sigma, epsilon in TABLE_GROUNDS:
        for miles in (50, 100):
            print(f"{miles} mi,{f:g},{sigma:g},{epsilon:g},{miles * MILE_KM:.6g}")
for f in TABLE_FREQUENCIES:
    flat_earth_km = 80 / f ** (1 / 3)
    for sigma, epsilon in TABLE_GROUNDS:
        for case, times in (("fed", 1), ("2 fed", 2)):
            print(f"{case},{f:g},{sigma:g},{epsilon:g},{times * flat_earth_km:.6g}")
for km in (80, 160):
    print(f"loss,1,1,15,{km}")
