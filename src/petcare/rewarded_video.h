#pragma once

#include <functional>

#include "platform/engine/ref.h"

namespace dogsim {

class Behaviour;
class GameObject;

/// A rewarded video for a screen that pays on the reward and, when the
/// player closes the video before the reward, shows a short notice that the
/// reward needs the whole video.
class RewardedVideo {
 public:
  /// Seconds the early-close notice stays up.
  static constexpr float kNoticeSeconds = 2.5f;

  /// Shows a rewarded video when the ad manager has one ready; false when
  /// there is none. `onRewarded` runs once when the reward is earned. When
  /// the video closes without it, `owner` shows `earlyCloseNotice` (which may
  /// be empty) for a few seconds.
  static bool Show(Behaviour& owner, const Ref<GameObject>& earlyCloseNotice,
                   std::function<void()> onRewarded);
  /// The ad manager exists and has a rewarded video ready.
  static bool Ready();
};

}  // namespace dogsim
