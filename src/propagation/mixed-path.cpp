#include "propagation/mixed-path.h"

#include <algorithm>
#include <cmath>

#include "propagation/smooth-earth.h"

namespace dunax {
namespace {

std::vector<GroundCurve> curves_of(double freq, const Sections& sections, Earth earth, const SmoothPathOf& path_of,
                                   std::vector<std::unique_ptr<SmoothEarthPath>>& own_paths) {
  std::vector<GroundCurve> curves;
  curves.reserve(sections.size());
  for (const Section& section : sections) {
    if (earth == Earth::flat) {
      curves.emplace_back(freq, section.ground);
    } else if (path_of) {
      curves.emplace_back(path_of(freq, section.ground));
    } else {
      own_paths.push_back(std::make_unique<SmoothEarthPath>(freq, section.ground.sigma, section.ground.epsilon));
      curves.emplace_back(*own_paths.back());
    }
  }
  return curves;
}

}  // namespace

MixedPath::MixedPath(double freq, const Sections& sections, Earth earth, const SmoothPathOf& smooth_path_of)
    : curves_(curves_of(freq, sections, earth, smooth_path_of, own_paths_)) {
  forward_products_.push_back(1.0);
  shifts_.push_back(0.0);
  for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
    const double s = sections[i].end_km;
    boundaries_.push_back(s);
    const std::optional<double> here = curves_[i].attenuation(s);
    const std::optional<double> next = curves_[i + 1].attenuation(s);
    // The field that arrives along this section's curve, and where the next
    // curve gives it: from s + shift, which is the answer for the same ground.
    const double along = s + shifts_[i];
    const std::optional<double> arriving = curves_[i].field(along);
    const double equivalent = arriving ? curves_[i + 1].distance_of(*arriving, along).value_or(0.0) : 0.0;
    if (!here || !next || !(equivalent > 0.0)) {
      valid_ = false;
      equivalent_distances_.clear();
      return;
    }
    forward_products_.push_back(forward_products_.back() * (*here / *next));
    equivalent_distances_.push_back(equivalent);
    shifts_.push_back(equivalent - s);
  }
}

std::size_t MixedPath::section_at(double km) const {
  return static_cast<std::size_t>(std::lower_bound(boundaries_.begin(), boundaries_.end(), km) - boundaries_.begin());
}

std::optional<double> MixedPath::equivalent_at(double km) const {
  if (!valid_) return std::nullopt;
  const std::size_t j = section_at(km);
  const double along = km + shifts_[j];
  const std::optional<double> a = curves_[j].attenuation(along);
  if (!a) return std::nullopt;
  return *a * (km / along);  // the field A(along) / along at km, as an attenuation on 1 / km
}

std::optional<MixedField> MixedPath::at(double km) const {
  if (!valid_) return std::nullopt;
  const std::size_t j = section_at(km);
  const std::optional<double> first = curves_[0].attenuation(km);
  if (!first) return std::nullopt;
  if (j == 0) return MixedField{*first, *first, *first, *first};  // one ground so far: its own field
  const std::optional<double> last = curves_[j].attenuation(km);
  const std::optional<double> equivalent = equivalent_at(km);
  if (!last || !equivalent) return std::nullopt;
  MixedField f{};
  f.forward = forward_products_[j] * *last;
  // From the receiver: A_j(r - s_{j-1}) / A_{j-1}(r - s_{j-1}) · ... · A_1(r).
  double reverse = 1.0;
  for (std::size_t i = j; i > 0; --i) {
    const double d = km - boundaries_[i - 1];
    const std::optional<double> a_far = curves_[i].attenuation(d);
    const std::optional<double> a_near = curves_[i - 1].attenuation(d);
    if (!a_far || !a_near) return std::nullopt;
    reverse *= *a_far / *a_near;
  }
  f.reverse = reverse * *first;
  f.millington = f.forward * std::sqrt(f.reverse / f.forward);  // exactly either when they are equal
  f.equivalent = *equivalent;
  return f;
}

}  // namespace dunax
