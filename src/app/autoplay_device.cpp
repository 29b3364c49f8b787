#include "app/autoplay_device.h"

#include <array>

namespace dogsim {
namespace {

constexpr int kJumpButton = 1;
constexpr int kBiteButton = 2;

/// From `frame` of the loop on, the stick is held at `stick`.
struct StickStep {
  long frame;
  Vector2 stick;
};

constexpr long kLoopFrames = 480;
constexpr std::array kSteps{
    StickStep{0, {0.0f, 1.0f}},    StickStep{180, {0.6f, 1.0f}}, StickStep{240, {0.0f, 1.0f}},
    StickStep{360, {-0.7f, 0.8f}}, StickStep{450, {0.0f, 0.0f}},
};
constexpr long kBiteEvery = 60;
constexpr long kBiteAt = 30;
constexpr long kJumpEvery = 150;
constexpr long kJumpAt = 100;

}  // namespace

void AutoplayInputDevice::poll(std::vector<InputEvent>& out) {
  steer(out);
  if (frame_ % kBiteEvery == kBiteAt) tap(out, kBiteButton);
  if (frame_ % kJumpEvery == kJumpAt) tap(out, kJumpButton);
  ++frame_;
}

void AutoplayInputDevice::steer(std::vector<InputEvent>& out) {
  const long inLoop = frame_ % kLoopFrames;
  for (const StickStep& step : kSteps) {
    if (step.frame == inLoop) out.push_back(InputEvent::stick(source(), step.stick));
  }
}

void AutoplayInputDevice::tap(std::vector<InputEvent>& out, int button) const {
  out.push_back(InputEvent::action(source(), button, true));
  out.push_back(InputEvent::action(source(), button, false));
}

}  // namespace dogsim
