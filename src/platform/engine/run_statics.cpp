#include "platform/engine/run_statics.h"

#include <array>
#include <vector>

namespace dogsim {
namespace {

constexpr std::size_t kStageCount = 2;

std::array<std::vector<RunStatics::Reset>, kStageCount>& resets() {
  static std::array<std::vector<RunStatics::Reset>, kStageCount> r;
  return r;
}

}  // namespace

void RunStatics::add(Reset reset, Stage stage) {
  resets()[static_cast<std::size_t>(stage)].push_back(std::move(reset));
}

void RunStatics::resetAll() {
  for (const auto& stage : resets()) {
    for (const auto& r : stage) r();
  }
}

}  // namespace dogsim
