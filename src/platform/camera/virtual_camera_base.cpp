#include "platform/camera/virtual_camera_base.h"

#include "platform/camera/camera_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

namespace dogsim {

Transform* VirtualCameraBase::followTarget() const {
  if (Transform* own = follow.get()) return own;
  const VirtualCameraBase* rig = parentCamera();
  return rig != nullptr ? rig->followTarget() : nullptr;
}

Transform* VirtualCameraBase::lookAtTarget() const {
  if (Transform* own = lookAt.get()) return own;
  const VirtualCameraBase* rig = parentCamera();
  return rig != nullptr ? rig->lookAtTarget() : nullptr;
}

VirtualCameraBase* VirtualCameraBase::parentCamera() const {
  Transform* parent = transform().parent();
  if (parent == nullptr) return nullptr;
  auto* rig = parent->gameObject().getComponent<VirtualCameraBase>();
  return rig != nullptr && rig->managesChildren() ? rig : nullptr;
}

void VirtualCameraBase::moveToTopOfPrioritySubqueue() {
  if (auto* cameras = Engine::current().findModule<CameraSystem>()) {
    activationOrder_ = cameras->nextActivation();
  }
}

void VirtualCameraBase::OnEnable() {
  CameraSystem& cameras = Engine::current().module<CameraSystem>();
  activationOrder_ = cameras.nextActivation();
  cameras.addVirtualCamera(*this);
}

void VirtualCameraBase::OnDisable() {
  if (auto* cameras = Engine::current().findModule<CameraSystem>()) cameras->removeVirtualCamera(*this);
}

}  // namespace dogsim
