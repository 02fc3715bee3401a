/*
 * Packs each argument with CMPLX, which keeps signed zeros and infinities intact, and writes the
 * result through both pointers.
 */
#include "cerf-shim.h"

#include <cerf.h>
#include <complex.h>

void dunax_faddeeva(double re, double im, double* out_re, double* out_im) {
  const double _Complex w = w_of_z(CMPLX(re, im));
  *out_re = creal(w);
  *out_im = cimag(w);
}

void dunax_erfc(double re, double im, double* out_re, double* out_im) {
  const double _Complex e = cerfc(CMPLX(re, im));
  *out_re = creal(e);
  *out_im = cimag(e);
}
