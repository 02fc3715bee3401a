/* C-compatible access to libcerf, whose interface is C99 double _Complex:
 * complex values cross this boundary as pairs of doubles. */
#ifndef DUNAX_CERF_SHIM_H
#define DUNAX_CERF_SHIM_H

#ifdef __cplusplus
extern "C" {
#endif

/* Faddeeva's function w(z) = e^{-z^2}·erfc(-iz). */
void dunax_faddeeva(double re, double im, double* out_re, double* out_im);

/* The complementary error function erfc(z). */
void dunax_erfc(double re, double im, double* out_re, double* out_im);

#ifdef __cplusplus
}
#endif

#endif
