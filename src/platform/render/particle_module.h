#pragma once

#include <vector>

#include "platform/engine/engine_module.h"
#include "platform/engine/ref.h"

namespace dogsim {

class Engine;
class ParticleSystem;

/// Steps every enabled particle system once a frame, after LateUpdate and
/// before the cameras work out what they see.
class ParticleModule final : public EngineModule {
 public:
  explicit ParticleModule(Engine& engine) : engine_(engine) {}

  int order() const override { return 50; }
  void afterLateUpdate() override;

  void add(ParticleSystem& system);
  void remove(ParticleSystem& system);

 private:
  Engine& engine_;
  std::vector<Ref<ParticleSystem>> systems_;
  std::vector<Ref<ParticleSystem>> frameSystems_;
};

}  // namespace dogsim
