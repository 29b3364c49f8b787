#include "platform/animation/animation_clip.h"

#include <algorithm>

namespace dogsim {

JointCurve& AnimationClip::curveFor(std::string_view joint) {
  auto it =
      std::find_if(curves.begin(), curves.end(), [&](const JointCurve& c) { return c.joint() == joint; });
  if (it != curves.end()) return *it;
  return curves.emplace_back(std::string(joint));
}

const JointCurve* AnimationClip::findCurve(std::string_view joint) const {
  auto it =
      std::find_if(curves.begin(), curves.end(), [&](const JointCurve& c) { return c.joint() == joint; });
  return it != curves.end() ? &*it : nullptr;
}

}  // namespace dogsim
