# The error of DUNAX's attenuation against the exact one along paths at 1 MHz
# over typical grounds, against the distance in kilometres (below) and miles
# (above). The paths typed in km; those typed in miles give the same curves.
# Called by run.sh with: gnuplot -e "paths='...'; out='...'".
set terminal pngcairo size 1000,560 font "DejaVu Sans,11" enhanced
set output out
set datafile separator ","
mile_km = 1.609344
set logscale xy
set logscale x2
set xrange [0.160934:1609.34]
set x2range [0.1:1000]
set xtics nomirror
set x2tics nomirror
set format y "10^{%L}"
set yrange [1e-13:1]
set xlabel "distance (kilometres)"
set x2label "distance (miles)"
set ylabel "relative error |DUNAX - exact| / exact"
set grid xtics ytics mxtics lc rgb "#dddddd"
set key top left Left reverse box opaque samplen 2 font ",10" title "1 MHz over"
set title "DUNAX attenuation against the exact flat-earth value along paths at 1 MHz"

lowest(e) = e > 1e-13 ? e : 1e-13
on(g, v) = strcol(1) eq g && strcol(2) eq "km" ? v : NaN

flat_earth_km = 80.0
set arrow from flat_earth_km,1e-13 to flat_earth_km,1e-3 nohead lw 2 dt 2 lc rgb "black" back
set label "flat-earth distance\n80 km, 49.71 mi" at flat_earth_km,1e-12 left offset 0.5,0 front
set arrow from graph 0,first 1e-3 to graph 1,first 1e-3 nohead lw 1 dt 3 lc rgb "#006400" front
set label "0.1 %" at graph 0.98,first 1e-3 right offset 0,0.6 tc rgb "#006400" front
plot paths skip 1 using 3:(on("sea", lowest($8))) with lines lw 1.5 title "sea water (5000 mmho/m, 80)", \
     paths skip 1 using 3:(on("good land", lowest($8))) with lines lw 1.5 title "good land (30 mmho/m, 15)", \
     paths skip 1 using 3:(on("average land", lowest($8))) with lines lw 1.5 title "average land (8 mmho/m, 15)", \
     paths skip 1 using 3:(on("poor land", lowest($8))) with lines lw 1.5 title "poor land (2 mmho/m, 15)"
