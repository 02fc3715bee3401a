# The accuracy map as a picture: relative error of DUNAX's attenuation against
# the exact one, over the numerical distance p, on log axes. Grey dots: every
# point of the input-domain grid; lines: a sweep of p at a few fixed phases.
# Called by run.sh with: gnuplot -e "domain='...'; curves='...'; out='...'".
set terminal pngcairo size 1100,700 font "DejaVu Sans,11" enhanced
set output out
set datafile separator ","
set logscale xy
set format x "10^{%L}"
set format y "10^{%L}"
set xrange [3e-6:3e4]
set yrange [1e-14:1]
set xlabel "numerical distance p"
set ylabel "relative error |DUNAX - exact| / exact"
set title "DUNAX attenuation against the exact |F(p e^{ib})| (libcerf), whole input domain, both units"
set grid xtics ytics mxtics lc rgb "#dddddd"
set key top left box opaque title "phase b (rad)" width 1

# The switches of means, at p = 5 and, below the phase 0.27, at p = 12.2, and
# the 0.1 % and 1 % lines.
set arrow from 5,1e-14 to 5,1 nohead lw 2 dt 2 lc rgb "black" front
set label "series | continued fraction" at 5,3e-14 center front offset 0,0.5
set arrow from 12.2,1e-14 to 12.2,1e-3 nohead lw 1 dt 2 lc rgb "black" front
set label "b < 0.27: series up to 12.2" at 12.2,1e-12 left front offset 0.5,0
set arrow from 3e-6,1e-3 to 3e4,1e-3 nohead lw 1 dt 3 lc rgb "#006400" front
set label "0.1 %" at 1.5e4,1e-3 right offset 0,0.6 tc rgb "#006400" front
set arrow from 3e-6,1e-2 to 3e4,1e-2 nohead lw 1 dt 3 lc rgb "#b22222" front
set label "1 %" at 1.5e4,1e-2 right offset 0,0.6 tc rgb "#b22222" front

lowest(e) = e > 1e-14 ? e : 1e-14
at(b, want, v) = abs(b - want) <= 1e-6 * want ? v : NaN

plot domain skip 1 using 6:(lowest($10)) with points pt 7 ps 0.15 lc rgb "#bbbbbb" title "input-domain grid", \
     for [b in "1.1e-05 0.01 0.1 0.3 1 1.678"] curves skip 1 using 2:(at($1, real(b), lowest($5))) \
         with lines lw 1.5 title b
