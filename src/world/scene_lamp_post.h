#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"

namespace dogsim {

class SkyManager;
class VolumetricLightBeam;

/// A street lamp whose light beams shine at night: lit from 20:00, dark from
/// 07:00 of the sky's game clock. It follows the sky's night and day
/// notices; without a sky set it takes the map's sky, and without any sky it
/// stays dark.
class SceneLampPost : public Behaviour {
 public:
  bool isBright = false;
  Ref<SkyManager> skyManager;
  /// Every light beam among the children, found at start.
  std::vector<Ref<VolumetricLightBeam>> lampPosts;

  void Start() override;
  void OnDestroy() override;

  /// Night began: the beams go on.
  void OnNightActions();
  /// Day began: the beams go off.
  void OnDayActions();
  /// The sky's hourly notice, for scenes that wire it: a lamp has nothing to do then.
  void onHourPassed() {}  // NOLINT(readability-identifier-naming): the sky's notice keeps its name

 private:
  void listenToSky(SkyManager& sky);
  void switchAll(bool on);

  Event<>::Handle nightListener_ = 0;
  Event<>::Handle dayListener_ = 0;
};

}  // namespace dogsim
