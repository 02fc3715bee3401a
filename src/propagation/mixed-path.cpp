#include "propagation/mixed-path.h"

#include <algorithm>
#include <cmath>

#include "propagation/smooth-earth.h"

namespace dunax {
namespace {

// The most a computed attenuation may rise along a path where the exact one
// falls: ten times the 0.001 that the flat-earth series lets it.
constexpr double attenuation_wobble = 0.01;

bool same_ground(Ground a, Ground b) { return a.sigma == b.sigma && a.epsilon == b.epsilon; }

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
    // The field that arrives along this section's curve, read at s + shift
    // (here's own until a shift), and where the next curve gives it: searched
    // from s, where that curve's field is known, and s + shift itself where
    // the ground goes on unchanged.
    const double along = s + shifts_[i];
    const std::optional<double> arriving = here && shifts_[i] == 0.0 ? *here / s : curves_[i].field(along);
    std::optional<double> equivalent = along;
    if (!same_ground(sections[i].ground, sections[i + 1].ground))
      equivalent = next && arriving ? curves_[i + 1].distance_of(*arriving, s, *next / s) : std::nullopt;
    if (!here || !next || !arriving || !equivalent || !(*equivalent > 0.0)) {
      valid_ = false;
      equivalent_distances_.clear();
      return;
    }
    forward_products_.push_back(forward_products_.back() * (*here / *next));
    equivalent_distances_.push_back(*equivalent);
    shifts_.push_back(*equivalent - s);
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

std::optional<MillingtonPoint> MixedPath::millington_at(double km) const {
  if (!valid_) return std::nullopt;
  const std::size_t j = section_at(km);
  const std::optional<double> first = curves_[0].attenuation(km);
  if (!first) return std::nullopt;
  MillingtonPoint p{km, j, *first, *first, *first, 2 * std::log(*first), 0.0};
  if (j == 0) return p;  // one ground so far: its own field
  const std::optional<double> last = curves_[j].attenuation(km);
  if (!last) return std::nullopt;
  p.forward = forward_products_[j] * *last;
  // From the receiver: A_j(r - s_{j-1}) / A_{j-1}(r - s_{j-1}) · ... · A_1(r).
  double reverse = 1.0;
  p.falling = std::log(p.forward) + std::log(*first);
  for (std::size_t i = j; i > 0; --i) {
    const double d = km - boundaries_[i - 1];
    const std::optional<double> a_far = curves_[i].attenuation(d);
    const std::optional<double> a_near = curves_[i - 1].attenuation(d);
    if (!a_far || !a_near) return std::nullopt;
    reverse *= *a_far / *a_near;
    p.falling += std::log(*a_far);
    p.rising -= std::log(*a_near);
  }
  p.reverse = reverse * *first;
  p.millington = p.forward * std::sqrt(p.reverse / p.forward);  // exactly either when they are equal
  return p;
}

AttenuationBounds millington_between(const MillingtonPoint& near, const MillingtonPoint& far) {
  // Each of the 2j + 2 attenuations in section j may be off its falling
  // course by the wobble.
  const double wobble = static_cast<double>(far.section + 1) * std::log1p(attenuation_wobble);
  return {std::exp((far.falling + near.rising) / 2 - wobble), std::exp((near.falling + far.rising) / 2 + wobble)};
}

std::optional<MixedField> MixedPath::at(double km) const {
  const std::optional<MillingtonPoint> m = millington_at(km);
  if (!m) return std::nullopt;
  if (m->section == 0) return MixedField{m->forward, m->reverse, m->millington, m->millington};
  const std::optional<double> equivalent = equivalent_at(km);
  if (!equivalent) return std::nullopt;
  return MixedField{m->forward, m->reverse, m->millington, *equivalent};
}

}  // namespace dunax
