#pragma once

#include <memory>
#include <vector>

namespace dogsim {

class AnimatorController;
class AudioClip;
struct DogClips;

/// The sounds the dog's animation states play.
struct DogVoice {
  std::vector<std::shared_ptr<AudioClip>> barks;
  std::shared_ptr<AudioClip> yelp;
  std::shared_ptr<AudioClip> snore;
  std::shared_ptr<AudioClip> splash;
};

/// The outdoor dog's controller: the parameters the movement controller
/// and the bite write, locomotion, swimming, driving, the one-shot actions,
/// idle variants that lead to sleep, and death.
std::shared_ptr<AnimatorController> makeDogController(const DogClips& clips, const DogVoice& voice);

/// A dog on show (the home roster, companions): its idle variants only.
std::shared_ptr<AnimatorController> makeDisplayController(const DogClips& clips);

/// The "IDInt" value that lays an idle dog down.
inline constexpr int kSleepVariant = 10;
/// Idle loops before an outdoor dog lies down.
inline constexpr int kIdleLoopsBeforeSleep = 6;

}  // namespace dogsim
