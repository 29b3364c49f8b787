/*
 * Sets a lamp's beams from the sky's hour at start, then follows the sky's night and day events.
 * isBright mirrors the last switch, so a repeated notice changes nothing. The handles kept in
 * Start are what OnDestroy uses to remove the listeners.
 */
#include "world/scene_lamp_post.h"

#include "platform/engine/game_object.h"
#include "platform/render/volumetric_light_beam.h"
#include "world/sky_manager.h"

namespace dogsim {

void SceneLampPost::Start() {
  lampPosts.clear();
  for (VolumetricLightBeam* beam : gameObject().getComponentsInChildren<VolumetricLightBeam>(true)) {
    lampPosts.emplace_back(beam);
  }
  if (!skyManager) skyManager = GameObject::findObjectOfType<SkyManager>();
  SkyManager* sky = skyManager.get();
  // Noon stands in for a missing sky, which gives a dark lamp. Hour 19 still counts as day, while
  // 20 and 6 are lit.
  const int h = sky != nullptr ? sky->GetHour() : 12;
  isBright = !(7 <= h && h <= 19);
  switchAll(isBright);
  if (sky != nullptr) listenToSky(*sky);
}

void SceneLampPost::OnDestroy() {
  SkyManager* sky = skyManager.get();
  if (sky == nullptr) return;
  sky->onNight.remove(nightListener_);
  sky->onDay.remove(dayListener_);
}

void SceneLampPost::OnNightActions() {
  if (isBright) return;
  isBright = true;
  switchAll(true);
}

void SceneLampPost::OnDayActions() {
  if (!isBright) return;
  isBright = false;
  switchAll(false);
}

void SceneLampPost::listenToSky(SkyManager& sky) {
  // The listeners check a Ref on each notice instead of relying on a bare this.
  Ref<SceneLampPost> self = this;
  nightListener_ = sky.onNight.add([self] {
    if (SceneLampPost* lamp = self.get()) lamp->OnNightActions();
  });
  dayListener_ = sky.onDay.add([self] {
    if (SceneLampPost* lamp = self.get()) lamp->OnDayActions();
  });
}

void SceneLampPost::switchAll(bool on) {
  for (const Ref<VolumetricLightBeam>& beam : lampPosts) {
    if (VolumetricLightBeam* b = beam.get()) b->setOn(on);
  }
}

}  // namespace dogsim
