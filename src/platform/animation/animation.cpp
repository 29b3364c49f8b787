#include "platform/animation/animation.h"

#include <algorithm>

#include "platform/animation/animation_module.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace dogsim {

Animation::Animation() = default;

void Animation::setClip(std::shared_ptr<const AnimationClip> clip) {
  clip_ = std::move(clip);
  if (clip_ && state(clip_->name) == nullptr) addClip(clip_);
}

void Animation::addClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
  if (!clip) {
    Log::warning("Animation on '" + gameObject().name() + "': cannot add a missing clip");
    return;
  }
  if (name.empty()) name = clip->name;
  removeClip(name);
  states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(clip)));
}

void Animation::removeClip(std::string_view name) {
  std::erase_if(states_, [name](const std::unique_ptr<AnimationState>& s) { return s->name() == name; });
}

bool Animation::play() {
  if (!clip_) {
    Log::warning("Animation on '" + gameObject().name() + "': no default clip to play");
    return false;
  }
  return play(clip_->name);
}

bool Animation::play(std::string_view name) {
  AnimationState* target = findOrLog(name);
  if (target == nullptr) return false;
  for (const auto& s : states_) {
    if (s.get() != target) {
      s->enabled = false;
      s->time = 0.0f;
    }
  }
  target->enabled = true;
  return true;
}

void Animation::stop() {
  for (const auto& s : states_) {
    s->enabled = false;
    s->time = 0.0f;
  }
}

void Animation::stop(std::string_view name) {
  if (AnimationState* s = findOrLog(name)) {
    s->enabled = false;
    s->time = 0.0f;
  }
}

void Animation::rewind() {
  for (const auto& s : states_) s->time = 0.0f;
}

void Animation::rewind(std::string_view name) {
  if (AnimationState* s = findOrLog(name)) s->time = 0.0f;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

bool Animation::isPlaying(std::string_view name) const {
  for (const auto& s : states_) {
    if (s->name() == name) return s->enabled;
  }
  return false;
}

AnimationState* Animation::state(std::string_view name) {
  for (const auto& s : states_) {
    if (s->name() == name) return s.get();
  }
  return nullptr;
}

AnimationState* Animation::findOrLog(std::string_view name) {
  AnimationState* s = state(name);
  if (s == nullptr) {
    Log::warning("Animation on '" + gameObject().name() + "': no clip '" + std::string(name) + "'");
  }
  return s;
}

void Animation::update(float deltaSeconds) {
  for (const auto& s : states_) s->advance(deltaSeconds);
}

void Animation::frameStep() { update(Time::deltaTime()); }

void Animation::OnEnable() {
  if (!listed_) {
    if (Engine* engine = Engine::currentOrNull()) {
      engine->module<AnimationModule>().add(*this);
      listed_ = true;
    }
  }
  if (playAutomatically && clip_) play();
}

}  // namespace dogsim
