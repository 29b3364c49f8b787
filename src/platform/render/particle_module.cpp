#include "platform/render/particle_module.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/render/particle_system.h"

namespace dogsim {

void ParticleModule::add(ParticleSystem& system) {
  remove(system);
  systems_.emplace_back(&system);
}

void ParticleModule::remove(ParticleSystem& system) {
  std::erase_if(systems_,
                [&](const Ref<ParticleSystem>& s) { return s.get() == nullptr || s.get() == &system; });
}

void ParticleModule::afterLateUpdate() {
  const TimeState& time = engine_.time();
  // A copy, since a system may come or go as it steps; kept across frames
  // so the copy reuses its storage.
  frameSystems_ = systems_;
  for (const auto& ref : frameSystems_) {
    ParticleSystem* s = ref.get();
    if (s == nullptr || !s->isActiveAndEnabled()) continue;
    s->step(s->useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
  }
}

}  // namespace dogsim
