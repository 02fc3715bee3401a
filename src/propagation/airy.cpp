#include "propagation/airy.h"

#include <array>
#include <cmath>

#include "propagation/finite-complex.h"

namespace dunax {

namespace {

using complex = std::complex<double>;

constexpr double ai_at_zero = 0.35502805388781723926;              // Ai(0)
constexpr double minus_ai_prime_at_zero = 0.25881940379280679840;  // -Ai'(0)
constexpr double inv_sqrt_pi = 0.56418958354775628695;             // 1/sqrt(pi)
constexpr double quarter_pi = 0.78539816339744830962;
constexpr complex i{0.0, 1.0};
constexpr double epsilon = 1e-17;
constexpr int series_term_cap = 200;
constexpr int expansion_term_cap = 60;

// The terms u_k ζ^{-k} and v_k ζ^{-k} of the expansions (DLMF 9.7.2), without
// sign, summed by k mod 4 so that each form can give them its own signs. Cut
// at the smallest term.
//   u_k = u_{k-1}·(6k-5)(6k-3)(6k-1) / (216·k·(2k-1)),  v_k = -u_k·(6k+1)/(6k-1).
struct ExpansionSums {
  std::array<complex, 4> u{}, v{};
};

ExpansionSums expansion_sums(complex zeta) {
  ExpansionSums sums;
  sums.u[0] = 1.0;
  sums.v[0] = 1.0;
  const complex inverse = 1.0 / zeta;
  complex u_term = 1.0;
  double last = HUGE_VAL;
  for (int k = 1; k < expansion_term_cap; ++k) {
    const double kk = static_cast<double>(k);
    const complex next = u_term * inverse * ((6 * kk - 5) * (6 * kk - 3) * (6 * kk - 1) / (216.0 * kk * (2 * kk - 1)));
    const double size = std::abs(next);
    if (size >= last || size < epsilon) break;
    last = size;
    u_term = next;
    sums.u[k % 4] += u_term;
    sums.v[k % 4] -= u_term * ((6 * kk + 1) / (6 * kk - 1));
  }
  return sums;
}

// Σ(-1)^k c_k for the exponential form.
complex alternating(const std::array<complex, 4>& s) { return s[0] - s[1] + s[2] - s[3]; }

// DLMF 9.7.5-6: Ai ~ e^{-ζ}/(2·sqrt(pi)·z^{1/4})·Σ(-1)^k u_k ζ^{-k} and
// Ai' ~ -z^{1/4}·e^{-ζ}/(2·sqrt(pi))·Σ(-1)^k v_k ζ^{-k}, ζ = (2/3)·z^{3/2}.
AiryValues exponential_form(complex z) {
  const complex root = std::sqrt(z);
  const complex zeta = (2.0 / 3.0) * z * root;
  const complex quarter = std::sqrt(root);
  const ExpansionSums s = expansion_sums(zeta);
  const complex common = 0.5 * inv_sqrt_pi * std::exp(-zeta);
  return {common / quarter * alternating(s.u), -common * quarter * alternating(s.v)};
}

// DLMF 9.7.9-10 for Ai(-y), |arg y| < pi/3, ζ = (2/3)·y^{3/2}:
//   Ai(-y)  ~ y^{-1/4}/sqrt(pi)·[cos(ζ - pi/4)·Σ(-1)^j u_{2j} ζ^{-2j} + sin(ζ - pi/4)·Σ(-1)^j u_{2j+1} ζ^{-2j-1}],
//   Ai'(-y) ~ y^{1/4}/sqrt(pi)·[sin(ζ - pi/4)·Σ(-1)^j v_{2j} ζ^{-2j} - cos(ζ - pi/4)·Σ(-1)^j v_{2j+1} ζ^{-2j-1}].
AiryValues oscillating_form(complex z) {
  const complex y = -z;
  const complex root = std::sqrt(y);
  const complex zeta = (2.0 / 3.0) * y * root;
  const complex quarter = std::sqrt(root);
  const ExpansionSums s = expansion_sums(zeta);
  // cos and sin of zeta - pi/4 from e = e^{i(zeta - pi/4)}: (e + 1/e)/2 and
  // (e - 1/e)/(2i), sparing the page the library's complex cos and sin.
  const complex e = std::exp(i * (zeta - quarter_pi));
  const complex inverse_e = 1.0 / e;
  const complex c = 0.5 * (e + inverse_e);
  const complex sn = -0.5 * i * (e - inverse_e);
  const complex ai = inv_sqrt_pi / quarter * (c * (s.u[0] - s.u[2]) + sn * (s.u[1] - s.u[3]));
  const complex ai_prime = inv_sqrt_pi * quarter * (sn * (s.v[0] - s.v[2]) - c * (s.v[1] - s.v[3]));
  return {ai, ai_prime};
}

bool oscillating_side(complex z) { return std::fabs(std::arg(z)) > airy_oscillating_angle; }

}  // namespace

AiryValues airy_series(complex z) {
  // f = Σ 3^k (1/3)_k z^{3k}/(3k)! and g = Σ 3^k (2/3)_k z^{3k+1}/(3k+1)!, each
  // term from the one before, and their derivatives alike:
  //   f: z^3/((3k-1)·3k),  g: z^3/(3k·(3k+1)),  f': z^3/(3k·(3k+2)) from its z^2/2,
  //   g': z^3/(3k·(3k-2)).
  const complex z3 = z * z * z;
  complex f_term = 1.0, g_term = z, df_term = 0.5 * z * z, dg_term = 1.0;
  complex f = f_term, g = g_term, df = df_term, dg = dg_term;
  for (int k = 1; k < series_term_cap; ++k) {
    const double k3 = 3.0 * static_cast<double>(k);
    f_term = f_term * (z3 / ((k3 - 1) * k3));
    g_term = g_term * (z3 / (k3 * (k3 + 1)));
    df_term = df_term * (z3 / (k3 * (k3 + 2)));
    dg_term = dg_term * (z3 / (k3 * (k3 - 2)));
    f += f_term;
    g += g_term;
    df += df_term;
    dg += dg_term;
    const double change = std::abs(f_term) + std::abs(g_term) + std::abs(df_term) + std::abs(dg_term);
    if (change < epsilon * (std::abs(f) + std::abs(g) + std::abs(df) + std::abs(dg))) break;
  }
  return {ai_at_zero * f - minus_ai_prime_at_zero * g, ai_at_zero * df - minus_ai_prime_at_zero * dg};
}

AiryValues airy_asymptotic(complex z) { return oscillating_side(z) ? oscillating_form(z) : exponential_form(z); }

AiryValues airy(complex z) {
  const double radius = oscillating_side(z) ? airy_oscillating_radius : airy_decaying_radius;
  return std::abs(z) < radius ? airy_series(z) : airy_asymptotic(z);
}

}  // namespace dunax
