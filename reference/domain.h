// A grid over the whole input domain of a table row, for checks and
// measurements that must hold everywhere a user can go.
#pragma once

#include <vector>

#include "propagation/path.h"

namespace dunax::reference {

struct DomainPoint {
  double freq;     // MHz
  double sigma;    // mmho/m
  double epsilon;  // relative dielectric constant
  double dist;     // in the unit of kdist
  double kdist;    // km per unit
  PathParameters path;
};

// Frequency 0.5 to 2.0 MHz, conductivity 0.1 to 5000 mmho/m (log-spaced),
// dielectric constant 1 to 100 (log-spaced), distance 0.1 to 1000 mi and
// 0.160934 to 1609.34 km (log-spaced), each range with both its ends.
std::vector<DomainPoint> domain_grid();

// Where flat_earth stands against the exact attenuation, by its own means of
// evaluation and by what limits its accuracy there.
enum class Regime {
  series,                // p below 5: truncation at the 0.001 tolerance
  series_small_phase,    // the small-phase corner above p = 5, where the
                         // continued fraction has not settled: the series
                         // again, with more terms
  fraction_small_phase,  // 5 <= p < 20 and b < 0.5 outside the corner: the
                         // fraction, still converging slowly near the
                         // imaginary axis
  fraction,              // every other p from 5 up: the stored pi, whose error
                         // grows with p as |F| falls towards 1/(2p)
};

inline constexpr Regime all_regimes[] = {Regime::series, Regime::series_small_phase, Regime::fraction_small_phase,
                                         Regime::fraction};

inline constexpr double small_phase_p_limit = 20.0;
inline constexpr double small_phase_b_limit = 0.5;

Regime regime_of(double p, double b);
const char* regime_name(Regime regime);

}  // namespace dunax::reference
