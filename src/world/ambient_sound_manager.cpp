/*
 * Sets the volumes of three loops every frame from two values, the night blend and the distance to
 * water. Start fills in the sky and water volumes that were not set and joins the loops to the
 * game's sound group. Update then moves the blend, works out the volumes and passes them to
 * playAt, which also starts and stops the loops.
 */
#include "world/ambient_sound_manager.h"

#include <algorithm>
#include <limits>

#include "core/game_layers.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "screens/audio_manager.h"
#include "world/sky_manager.h"

namespace dogsim {
namespace {

// Clamping each coordinate to the box gives its nearest point, so a point inside has distance 0.
// For x from 0 to 10, a point at x 13 and otherwise within the box is 3 away.
float distanceToBox(Vector3 point, const Bounds& box) {
  const Vector3 lo = box.min();
  const Vector3 hi = box.max();
  const Vector3 nearest{std::clamp(point.x, lo.x, hi.x), std::clamp(point.y, lo.y, hi.y),
                        std::clamp(point.z, lo.z, hi.z)};
  return Vector3::distance(point, nearest);
}

}  // namespace

void AmbientSoundManager::Start() {
  if (!skyManager) skyManager = GameObject::findObjectOfType<SkyManager>();
  if (waterVolumes.empty()) findWater();
  sendIntoSoundVolume();
  const SkyManager* sky = skyManager.get();
  // Starts at the matching end, so a map that opens at night does not fade in from day.
  nightBlend_ = sky != nullptr && sky->IsNight() ? 1.0f : 0.0f;
}

void AmbientSoundManager::Update() {
  const SkyManager* sky = skyManager.get();
  fadeTowards(sky != nullptr && sky->IsNight());
  playAt(daySource.get(), dayVolume * (1.0f - nightBlend_));
  playAt(nightSource.get(), nightVolume * nightBlend_);
  const float metres = distanceToWater();
  // A negative distance means no player or no water and gives silence. At 4.5 of 18 metres the
  // nearness is 0.75, and a waterVolume of 0.7 plays at 0.525; the floor of 0.01 prevents division
  // by zero.
  const float nearness =
      metres < 0.0f ? 0.0f : 1.0f - std::clamp(metres / std::max(waterHearingDistance, 0.01f), 0.0f, 1.0f);
  playAt(waterSource.get(), waterVolume * nearness);
}

float AmbientSoundManager::distanceToWater() const {
  const Transform* ears = player.get();
  if (ears == nullptr) return -1.0f;
  float nearest = std::numeric_limits<float>::max();
  for (const Ref<Collider>& volume : waterVolumes) {
    if (const Collider* water = volume.get()) {
      nearest = std::min(nearest, distanceToBox(ears->position(), water->bounds()));
    }
  }
  // The untouched starting value shows that no live volume was found.
  return nearest == std::numeric_limits<float>::max() ? -1.0f : nearest;
}

void AmbientSoundManager::sendIntoSoundVolume() {
  const AudioManager* sounds = AudioManager::main.get();
  if (sounds == nullptr || !sounds->soundGroup) return;
  for (const Ref<AudioSource>& loop : {daySource, nightSource, waterSource}) {
    AudioSource* source = loop.get();
    // A loop that already has a mixer group keeps it.
    if (source != nullptr && !source->outputAudioMixerGroup) {
      source->outputAudioMixerGroup = sounds->soundGroup;
    }
  }
}

void AmbientSoundManager::findWater() {
  for (Collider* collider : GameObject::findObjectsOfType<Collider>()) {
    if (collider->gameObject().layer() == GameLayers::Water) waterVolumes.emplace_back(collider);
  }
}

void AmbientSoundManager::fadeTowards(bool night) {
  // With 3 seconds, a frame of 0.03 seconds moves the blend by 0.01; a fade time of zero or less
  // switches at once.
  const float step = fadeSeconds > 0.0f ? Time::deltaTime() / fadeSeconds : 1.0f;
  nightBlend_ = std::clamp(nightBlend_ + (night ? step : -step), 0.0f, 1.0f);
}

void AmbientSoundManager::playAt(AudioSource* source, float volume) {
  if (source == nullptr) return;
  source->volume = volume;
  // A silent loop is stopped rather than mixed; it starts again from its top.
  if (volume > 0.0f && !source->isPlaying()) {
    source->loop = true;
    source->play();
  } else if (volume <= 0.0f && source->isPlaying()) {
    source->stop();
  }
}

}  // namespace dogsim
