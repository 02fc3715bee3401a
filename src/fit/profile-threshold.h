// How far the residual may rise for a 68 % interval.
//
// With the noise variance per unit weight estimated from the residual as
// s^2 = S_min / nu, nu = n - k degrees of freedom for n points and k free
// parameters, a linear model's profile interval {S <= S_min + t^2·s^2} holds
// the true value with exactly the probability of Student's t within ±t (the
// F(1, nu) quantile is t^2). The 68 % interval takes t at 68.27 % two-sided,
// the one-standard-deviation level: t = 1 as nu grows, a chi-square rise of 1.
// Near its minimum the residual of a radial is close to quadratic in ln sigma
// where sigma is well determined; where it is not, the profile flattens and
// the interval widens to the end of the range, which is what it should say.
#pragma once

namespace dunax {

// Student's t at 68.27 % two-sided (the 84.13 % quantile) for nu degrees of
// freedom, by the Cornish-Fisher expansion about z = 1 to nu^-4: 1.6 % low at
// nu = 1, within 0.02 % from nu = 3 up.
double student_t_one_sigma(double nu);

// The rise of S (dB^2) that bounds the 68 % interval: t^2·S_min/nu.
double profile_rise(double minimum_sum_squares, int points, int free_parameters);

}  // namespace dunax
