// The page's plot of each row shown: its curves, for a device that draws
// them beside the screen.
#pragma once

#include "row/row-listener.h"

namespace dunax {

class RowPlotter : public RowListener {
 public:
  explicit RowPlotter(AttenuationFn attenuation) : attenuation_(attenuation) {}
  // A row without a result clears the plot.
  void row_shown(const ShownRow& shown) override;

 private:
  AttenuationFn attenuation_;
};

}  // namespace dunax
