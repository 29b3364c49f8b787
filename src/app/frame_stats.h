#pragma once

#include <string>
#include <vector>

namespace dogsim {

/// Frame times of a run, summarised as the mean, median, 90th and 99th
/// percentiles and the longest frame.
class FrameStats {
 public:
  /// Frames before this many are start-up (scene building, first uploads)
  /// and are left out once the run is long enough to have a steady part.
  static constexpr std::size_t kWarmUpFrames = 10;

  void add(double seconds) { samples_.push_back(seconds); }
  std::size_t count() const { return samples_.size(); }
  /// The q-quantile (0..1) in seconds of the steady frames; 0 with none.
  double quantile(double q) const;
  double median() const { return quantile(0.5); }
  double percentile90() const { return quantile(0.9); }
  double percentile99() const { return quantile(0.99); }
  double maximum() const { return quantile(1.0); }
  /// Of the steady frames, in seconds; 0 with none.
  double mean() const;
  /// "frame time: median 4.10 ms, 99th percentile 6.20 ms (1190 frames);
  /// mean 4.30 ms, 90th percentile 5.00 ms, max 9.10 ms", with `label` in front.
  std::string summary(const std::string& label = "frame time") const;

 private:
  std::vector<double> steadySamples() const;

  std::vector<double> samples_;
};

}  // namespace dogsim
