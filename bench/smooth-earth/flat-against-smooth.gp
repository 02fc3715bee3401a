# The flat-earth field against the smooth-earth field along paths at 1 MHz
# over sea water and good, average and poor land: how far the flat-earth
# answer runs above the smooth-earth ground wave (both antennas on the
# ground, the standard atmosphere's 4/3 earth radius), in dB, against the
# distance in kilometres (below) and miles (above), the flat-earth distance
# marked. Called by run.sh with:
#   gnuplot -e "answers='...'; out='...'; from_km=..."
set terminal pngcairo size 1000,640 font "DejaVu Sans,11" enhanced
set output out
set datafile separator ","
mile_km = 1.609344
if (!exists("from_km")) from_km = 1.0
to_km = 1609.34
flat_earth_km = 80.0
set logscale x
set logscale x2
set xrange [from_km:to_km]
set x2range [from_km / mile_km:to_km / mile_km]
set xtics (1, 2, 5, 10, 20, 30, 50, 80, 160, 300, 500, 1000, 1609) nomirror
set x2tics (1, 2, 5, 10, 20, 50, 100, 200, 500, 1000) nomirror
set xlabel "distance (kilometres)"
set x2label "distance (miles)"
set logscale y
set yrange [0.001:200]
set ytics ("0.001" 0.001, "0.01" 0.01, "0.1" 0.1, "0.5" 0.5, "1" 1, "2" 2, "5" 5, "10" 10, "20" 20, \
           "50" 50, "100" 100, "200" 200)
set ylabel "flat-earth field above the smooth-earth field (dB)"
set grid xtics ytics lc rgb "#dddddd"
set title "The flat earth against a smooth earth of 4/3 the true radius (the standard atmosphere):\nthe ground wave only, both antennas on the ground" font ",12"
set key top left Left reverse box opaque samplen 2 font ",10" title "1 MHz over"

set arrow from flat_earth_km,graph 0 to flat_earth_km,graph 1 nohead lw 2 dt 2 lc rgb "black" back
set label "flat-earth distance\n80 km, 49.71 mi" at flat_earth_km,graph 0.05 right offset -0.5,0.8 front
set arrow from 2 * flat_earth_km,graph 0 to 2 * flat_earth_km,graph 1 nohead lw 1 dt 3 lc rgb "black" back
set label "twice it\n160 km, 99.42 mi" at 2 * flat_earth_km,graph 0.05 left offset 0.5,0.8 front

excess_db(flat, smooth) = 20 * log10(flat / smooth)
on(sigma, v) = strcol(1) eq "path" && $3 == sigma ? v : NaN
plot answers skip 1 using 5:(on(5000, excess_db($6, $7))) with lines lw 2 title "sea water (5000 mmho/m, 80)", \
     answers skip 1 using 5:(on(30, excess_db($6, $7))) with lines lw 2 title "good land (30 mmho/m, 15)", \
     answers skip 1 using 5:(on(8, excess_db($6, $7))) with lines lw 2 title "average land (8 mmho/m, 15)", \
     answers skip 1 using 5:(on(2, excess_db($6, $7))) with lines lw 2 title "poor land (2 mmho/m, 15)"
