#include "app/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace dogsim {

std::vector<double> FrameStats::steadySamples() const {
  const std::size_t skip = samples_.size() > 2 * kWarmUpFrames ? kWarmUpFrames : 0;
  return {samples_.begin() + static_cast<std::ptrdiff_t>(skip), samples_.end()};
}

double FrameStats::quantile(double q) const {
  std::vector<double> steady = steadySamples();
  if (steady.empty()) return 0.0;
  std::sort(steady.begin(), steady.end());
  // Nearest rank: the smallest value with at least q of the frames at or below it.
  const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(steady.size()));
  const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
  return steady[std::min(index, steady.size() - 1)];
}

double FrameStats::mean() const {
  const std::vector<double> steady = steadySamples();
  if (steady.empty()) return 0.0;
  return std::accumulate(steady.begin(), steady.end(), 0.0) / static_cast<double>(steady.size());
}

std::string FrameStats::summary(const std::string& label) const {
  char text[240];
  std::snprintf(
      text, sizeof text,
      ": median %.2f ms, 99th percentile %.2f ms (%zu frames); mean %.2f ms, 90th percentile %.2f ms, "
      "max %.2f ms",
      median() * 1000.0, percentile99() * 1000.0, steadySamples().size(), mean() * 1000.0,
      percentile90() * 1000.0, maximum() * 1000.0);
  return label + text;
}

}  // namespace dogsim
