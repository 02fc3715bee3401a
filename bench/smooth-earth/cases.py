#!/usr/bin/env python3
"""The cases of the docs' smooth-earth figures, as CSV for a producer
(bench/smooth-earth/smooth-earth.py or another that writes the same answers):

  path      1 MHz over sea water and good, average and poor land, from 30 km
            (where the residue series still settles within 400 roots) to the
            longest distance DUNAX takes, for the plot;
  50 mi,    0.54, 1.0 and 1.6 MHz over sea water and land from 30 down to
  100 mi    0.5 mmho/m, for the table of what the flat earth costs there;
  loss      1 MHz over 1 mmho/m at the flat-earth distance and twice it: the
            ground loss beside the curvature's.
"""
import sys

MILE_KM = 1.609344
SEA = (5000, 80)
PATH_GROUNDS = (SEA, (30, 15), (8, 15), (2, 15))
TABLE_GROUNDS = PATH_GROUNDS + ((1, 15), (0.5, 15))
TABLE_FREQUENCIES = (0.54, 1.0, 1.6)
PATH_FROM_KM, PATH_TO_KM, PATH_POINTS = 30.0, 1609.34, 60

print("case,freq_mhz,sigma_mmho_m,epsilon,dist_km")
for sigma, epsilon in PATH_GROUNDS:
    for i in range(PATH_POINTS):
        km = PATH_FROM_KM * (PATH_TO_KM / PATH_FROM_KM) ** (i / (PATH_POINTS - 1))
        print(f"path,1,{sigma:g},{epsilon:g},{min(km, PATH_TO_KM):.6g}")
for f in TABLE_FREQUENCIES:
    for sigma, epsilon in TABLE_GROUNDS:
        for miles in (50, 100):
            print(f"{miles} mi,{f:g},{sigma:g},{epsilon:g},{miles * MILE_KM:.6g}")
for km in (80, 160):
    print(f"loss,1,1,15,{km}")
