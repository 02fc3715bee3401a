# The error of DUNAX's attenuation against the exact one along paths at 1 MHz
# over typical grounds, against the distance: in kilometres on the left, in
# miles on the right. The same paths, each typed in its own unit.
# Called by run.sh with: gnuplot -e "paths='...'; out='...'".
set terminal pngcairo size 1200,560 font "DejaVu Sans,11" enhanced
set output out
set datafile separator ","
set logscale xy
set format y "10^{%L}"
set yrange [1e-13:1]
set ylabel "relative error |DUNAX - exact| / exact"
set grid xtics ytics mxtics lc rgb "#dddddd"
set key top left Left reverse box opaque samplen 2 font ",10" title "1 MHz over"

lowest(e) = e > 1e-13 ? e : 1e-13
on(g, u, v) = strcol(1) eq g && strcol(2) eq u ? v : NaN

set multiplot layout 1,2 title "DUNAX attenuation against the exact flat-earth value along paths at 1 MHz"
do for [unit in "km mi"] {
  flat_earth_end = unit eq "km" ? 80.0 : 49.71
  set xrange [unit eq "km" ? 0.16 : 0.1 : unit eq "km" ? 1609.34 : 1000]
  set xlabel sprintf("distance (%s)", unit eq "km" ? "kilometres" : "miles")
  unset arrow
  unset label
  set arrow from flat_earth_end,1e-13 to flat_earth_end,1e-3 nohead lw 2 dt 2 lc rgb "black" back
  set label sprintf("flat-earth distance\n%g %s", flat_earth_end, unit) at flat_earth_end,1e-12 left \
      offset 0.5,0 front
  set arrow from graph 0,first 1e-3 to graph 1,first 1e-3 nohead lw 1 dt 3 lc rgb "#006400" front
  set label "0.1 %" at graph 0.98,first 1e-3 right offset 0,0.6 tc rgb "#006400" front
  plot paths skip 1 using 3:(on("sea", unit, lowest($8))) with lines lw 1.5 title "sea (5000 mmho/m, 80)", \
       paths skip 1 using 3:(on("good land", unit, lowest($8))) with lines lw 1.5 title "good land (30 mmho/m, 15)", \
       paths skip 1 using 3:(on("average land", unit, lowest($8))) with lines lw 1.5 title "average land (8 mmho/m, 15)", \
       paths skip 1 using 3:(on("poor land", unit, lowest($8))) with lines lw 1.5 title "poor land (2 mmho/m, 15)"
}
unset multiplot
