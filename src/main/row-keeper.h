// The table kept for the device that offers it to the user (the page's
// "Save table"): each row shown, as its record.
#pragma once

#include "records/smooth-path-cache.h"
#include "row/row-listener.h"

namespace dunax {

class RowKeeper : public RowListener {
 public:
  explicit RowKeeper(AttenuationFn attenuation) : attenuation_(attenuation) {}
  void row_shown(const ShownRow& shown) override;

 private:
  AttenuationFn attenuation_;
  SmoothPathCache paths_;
};

}  // namespace dunax
