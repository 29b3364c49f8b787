#include "platform/camera/camera_brain.h"

#include <vector>

#include "platform/camera/camera.h"
#include "platform/camera/camera_system.h"
#include "platform/camera/impulse_listener.h"
#include "platform/camera/virtual_camera_base.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

namespace dogsim {

void CameraBrain::OnEnable() { Engine::current().module<CameraSystem>().addBrain(*this); }

void CameraBrain::OnDisable() {
  if (auto* cameras = Engine::current().findModule<CameraSystem>()) cameras->removeBrain(*this);
}

VirtualCameraBase* CameraBrain::chooseLive() const {
  VirtualCameraBase* best = nullptr;
  Engine::current().module<CameraSystem>().collectVirtualCameras(candidates_);
  for (VirtualCameraBase* c : candidates_) {
    if (c->parentCamera() != nullptr) continue;
    if (best == nullptr || c->priority > best->priority ||
        (c->priority == best->priority && c->activationOrder() > best->activationOrder())) {
      best = c;
    }
  }
  return best;
}

void CameraBrain::updateBrain(float deltaSeconds) {
  Camera* camera = getComponent<Camera>();
  VirtualCameraBase* previous = live_.get();
  VirtualCameraBase* next = chooseLive();
  if (next != previous) {
    live_ = next;
    if (previous != nullptr && next != nullptr) {
      blend_.start(current_, defaultBlend);
    } else {
      blend_.cancel();
    }
    if (next != nullptr) next->updateCameraState(-1.0f);
  } else if (next != nullptr) {
    next->updateCameraState(deltaSeconds);
  }
  if (next == nullptr) return;
  blend_.advance(deltaSeconds);
  CameraState state = blend_.apply(next->state());
  state.position += shakeFor(*next, state.position);
  current_ = state;
  if (camera != nullptr) applyTo(*camera, state);
}

Vector3 CameraBrain::shakeFor(const VirtualCameraBase& live, Vector3 where) const {
  chain_.clear();
  live.collectLiveChain(chain_);
  Vector3 shake;
  for (const VirtualCameraBase* c : chain_) {
    for (const auto& component : c->gameObject().components()) {
      const auto* l = dynamic_cast<const ImpulseListener*>(component.get());
      if (l != nullptr && l->alive() && l->enabled()) shake += l->displacement(where);
    }
  }
  return shake;
}

void CameraBrain::applyTo(Camera& camera, const CameraState& state) const {
  camera.transform().setPositionAndRotation(state.position, state.rotation);
  camera.fieldOfView = state.lens.fieldOfView;
  camera.nearClipPlane = state.lens.nearClipPlane;
  camera.farClipPlane = state.lens.farClipPlane;
  camera.orthographicSize = state.lens.orthographicSize;
}

}  // namespace dogsim
