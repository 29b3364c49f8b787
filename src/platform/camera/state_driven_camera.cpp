#include "platform/camera/state_driven_camera.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/engine/transform.h"

namespace dogsim {

std::vector<VirtualCameraBase*> StateDrivenCamera::childCameras() const {
  std::vector<VirtualCameraBase*> out;
  const Transform& own = transform();
  for (int i = 0; i < own.childCount(); ++i) {
    auto* camera = own.getChild(i)->gameObject().getComponent<VirtualCameraBase>();
    if (camera != nullptr && camera->isActiveAndEnabled()) out.push_back(camera);
  }
  return out;
}

bool StateDrivenCamera::isChild(const VirtualCameraBase* camera) const {
  if (camera == nullptr || !camera->isActiveAndEnabled()) return false;
  const Transform* parent = camera->transform().parent();
  return parent == &transform();
}

VirtualCameraBase* StateDrivenCamera::defaultChild() const {
  VirtualCameraBase* best = nullptr;
  const Transform& own = transform();
  for (int i = 0; i < own.childCount(); ++i) {
    auto* c = own.getChild(i)->gameObject().getComponent<VirtualCameraBase>();
    if (c == nullptr || !c->isActiveAndEnabled()) continue;
    if (best == nullptr || c->priority > best->priority) best = c;
  }
  return best;
}

const StateDrivenCamera::Instruction* StateDrivenCamera::instructionForState() const {
  const Animator* animator = animatedTarget.get();
  if (animator == nullptr || !animator->isActiveAndEnabled()) return nullptr;
  // While fading, the state being faded to decides, so the camera turns
  // with the move rather than after it.
  const AnimatorStateInfo info = animator->isInTransition(layerIndex)
                                     ? animator->nextStateInfo(layerIndex)
                                     : animator->currentStateInfo(layerIndex);
  for (const Instruction& i : instructions) {
    if (info.isName(i.state) && isChild(i.camera.get())) return &i;
  }
  return nullptr;
}

const StateDrivenCamera::Instruction* StateDrivenCamera::instructionFor(
    const VirtualCameraBase* camera) const {
  for (const Instruction& i : instructions) {
    if (i.camera.get() == camera) return &i;
  }
  return nullptr;
}

VirtualCameraBase* StateDrivenCamera::chooseChild(float deltaSeconds) {
  const Instruction* instruction = instructionForState();
  VirtualCameraBase* wanted = instruction != nullptr ? instruction->camera.get() : defaultChild();
  VirtualCameraBase* live = liveChild_.get();
  if (!isChild(live) || deltaSeconds < 0.0f) return wanted;
  if (wanted == live) {
    pending_.reset();
    return live;
  }
  const Instruction* liveRule = instructionFor(live);
  if (liveRule != nullptr && liveSeconds_ < liveRule->minDuration) return live;
  if (pending_.get() != wanted) {
    pending_ = wanted;
    pendingSeconds_ = 0.0f;
  } else {
    pendingSeconds_ += deltaSeconds;
  }
  const float delay = instruction != nullptr ? instruction->activateAfter : 0.0f;
  return pendingSeconds_ >= delay ? wanted : live;
}

void StateDrivenCamera::updateCameraState(float deltaSeconds) {
  VirtualCameraBase* previous = liveChild_.get();
  VirtualCameraBase* next = chooseChild(deltaSeconds);
  if (next != previous) {
    liveChild_ = next;
    pending_.reset();
    liveSeconds_ = 0.0f;
    if (previous != nullptr && next != nullptr && deltaSeconds >= 0.0f) {
      blend_.start(previous->state(), defaultBlend);
    } else {
      blend_.cancel();
    }
    if (next != nullptr) next->updateCameraState(-1.0f);
  } else if (next != nullptr) {
    liveSeconds_ += std::max(deltaSeconds, 0.0f);
    next->updateCameraState(deltaSeconds);
  }
  blend_.advance(deltaSeconds);
  if (next == nullptr) {
    state_ = {transform().position(), transform().rotation(), state_.lens};
    return;
  }
  state_ = blend_.apply(next->state());
}

void StateDrivenCamera::collectLiveChain(std::vector<const VirtualCameraBase*>& out) const {
  out.push_back(this);
  if (const VirtualCameraBase* live = liveChild_.get()) live->collectLiveChain(out);
}

}  // namespace dogsim
