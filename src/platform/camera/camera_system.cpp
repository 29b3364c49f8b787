#include "platform/camera/camera_system.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/renderer_group.h"
#include "platform/camera/virtual_camera_base.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/input/input_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"

namespace dogsim {
namespace {

bool finite(const Bounds& b) {
  return std::isfinite(b.center.x) && std::isfinite(b.center.y) && std::isfinite(b.center.z) &&
         std::isfinite(b.extents.x) && std::isfinite(b.extents.y) && std::isfinite(b.extents.z);
}

}  // namespace

CameraSystem::CameraSystem(Engine& engine) : engine_(engine) {}

void CameraSystem::addCamera(Camera& camera) {
  removeCamera(camera);
  cameras_.emplace_back(&camera);
}

void CameraSystem::removeCamera(Camera& camera) {
  std::erase_if(cameras_, [&](const Ref<Camera>& c) { return c.get() == nullptr || c.get() == &camera; });
}

Camera* CameraSystem::mainCamera() const {
  for (const auto& ref : cameras_) {
    Camera* c = ref.get();
    if (c != nullptr && c->isActiveAndEnabled() && c->compareTag(Camera::kMainCameraTag)) return c;
  }
  return nullptr;
}

std::vector<Camera*> CameraSystem::cameras() const {
  std::vector<Camera*> out;
  collectCameras(out);
  return out;
}

void CameraSystem::collectCameras(std::vector<Camera*>& out) const {
  out.clear();
  for (const auto& ref : cameras_) {
    Camera* c = ref.get();
    if (c == nullptr || !c->isActiveAndEnabled()) continue;
    // Insertion keeps cameras of equal depth in enabling order, without the
    // buffer a stable sort would allocate each frame.
    auto at = std::upper_bound(out.begin(), out.end(), c->depth,
                               [](float depth, const Camera* other) { return depth < other->depth; });
    out.insert(at, c);
  }
}

void CameraSystem::addVirtualCamera(VirtualCameraBase& camera) {
  removeVirtualCamera(camera);
  virtualCameras_.emplace_back(&camera);
}

void CameraSystem::removeVirtualCamera(VirtualCameraBase& camera) {
  std::erase_if(virtualCameras_,
                [&](const Ref<VirtualCameraBase>& c) { return c.get() == nullptr || c.get() == &camera; });
}

std::vector<VirtualCameraBase*> CameraSystem::virtualCameras() const {
  std::vector<VirtualCameraBase*> out;
  collectVirtualCameras(out);
  return out;
}

void CameraSystem::collectVirtualCameras(std::vector<VirtualCameraBase*>& out) const {
  out.clear();
  for (const auto& ref : virtualCameras_) {
    if (VirtualCameraBase* c = ref.get(); c != nullptr && c->isActiveAndEnabled()) out.push_back(c);
  }
}

void CameraSystem::addBrain(CameraBrain& brain) {
  removeBrain(brain);
  brains_.emplace_back(&brain);
}

void CameraSystem::removeBrain(CameraBrain& brain) {
  std::erase_if(brains_, [&](const Ref<CameraBrain>& b) { return b.get() == nullptr || b.get() == &brain; });
}

void CameraSystem::frameBegin() {
  if (const InputSystem* input = engine_.findModule<InputSystem>()) picking_.update(*input);
}

void CameraSystem::afterLateUpdate() {
  updateBrains();
  collectCameras(frameCameras_);
  for (Camera* c : frameCameras_) repairSettings(*c);
  updateVisibility();
  impulses_.prune(engine_.time().time);
}

void CameraSystem::sceneLoaded(Scene& /*scene*/) { rendererListValid_ = false; }

void CameraSystem::updateBrains() {
  const TimeState& time = engine_.time();
  // A copy, since a brain may come or go while the brains move; kept
  // across frames so the copy reuses its storage.
  frameBrains_ = brains_;
  for (const auto& ref : frameBrains_) {
    CameraBrain* brain = ref.get();
    if (brain == nullptr || !brain->isActiveAndEnabled()) continue;
    brain->updateBrain(brain->ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
  }
}

void CameraSystem::repairSettings(Camera& c) {
  const bool fovOk = std::isfinite(c.fieldOfView) && c.fieldOfView >= 1.0f && c.fieldOfView <= 179.0f;
  const bool nearOk = std::isfinite(c.nearClipPlane) && c.nearClipPlane > 0.0f;
  const bool farOk = std::isfinite(c.farClipPlane) && c.farClipPlane > c.nearClipPlane;
  const bool sizeOk = std::isfinite(c.orthographicSize) && c.orthographicSize > 0.0f;
  if (fovOk && nearOk && farOk && sizeOk) return;
  Log::warning("Camera " + c.name() + ": unusable lens settings; defaults used");
  if (!fovOk) c.fieldOfView = 60.0f;
  if (!nearOk) c.nearClipPlane = 0.3f;
  if (!farOk) c.farClipPlane = std::max(1000.0f, c.nearClipPlane * 2.0f);
  if (!sizeOk) c.orthographicSize = 5.0f;
}

void CameraSystem::updateVisibility() {
  // The lists live across frames so the steady frame allocates nothing.
  collectCameras(frameCameras_);
  views_.clear();
  for (Camera* c : frameCameras_) views_.push_back({c->frustum(), c});
  collectRenderers();
  std::size_t goneRenderers = 0;
  for (std::size_t i = 0; i < rendererRefs_.size(); ++i) {
    if (Renderer* r = rendererRefs_[i].get()) {
      testRenderer(*r);
    } else {
      ++goneRenderers;
    }
  }
  std::size_t goneGroups = 0;
  for (Group& group : groups_) {
    if (group.group.get() == nullptr) ++goneGroups;
    testGroup(group);
  }
  dropDestroyed(goneRenderers, goneGroups);
}

void CameraSystem::testRenderer(Renderer& r) {
  bool seen = false;
  if (r.isActiveAndEnabled()) {
    const Bounds bounds = r.worldBounds();
    const int layer = r.gameObject().layer();
    seen = finite(bounds) && std::any_of(views_.begin(), views_.end(), [&](const View& v) {
             return v.camera->sees(layer) && v.frustum.intersects(bounds);
           });
  }
  if (seen != r.isVisible()) notify(r, seen);
}

void CameraSystem::testGroup(Group& group) {
  RendererGroup* g = group.group.get();
  if (g == nullptr || !g->enabled()) {
    testMembers(group, nullptr);
    return;
  }
  Sphere sphere;
  const bool seen = g->gameObject().activeInHierarchy() && groupSphere(*g, sphere) &&
                    std::any_of(views_.begin(), views_.end(), [&](const View& v) {
                      return v.frustum.intersectsSphere(sphere.centre, sphere.radius);
                    });
  if (!seen) {
    // Everything below is out of view or switched off with the group's object.
    g->seen_ = false;
    hideMembers(group);
    return;
  }
  if (!g->seen_) {
    g->seen_ = true;
    g->cameIntoView.raise();
  }
  const auto holding = std::find_if(views_.begin(), views_.end(), [&](const View& v) {
    return v.frustum.containsSphere(sphere.centre, sphere.radius);
  });
  testMembers(group, holding != views_.end() ? &*holding : nullptr);
}

void CameraSystem::testMembers(Group& group, const View* holding) {
  group.membersUnseen = false;
  for (std::size_t i = 0; i < group.members.size(); ++i) {
    Renderer* r = group.members[i].get();
    if (r == nullptr) continue;
    // A view that holds the whole sphere sees every renderer in it that is
    // on and on one of its layers, without working out its box.
    if (holding != nullptr && r->isActiveAndEnabled() && holding->camera->sees(r->gameObject().layer())) {
      if (!r->isVisible()) notify(*r, true);
      continue;
    }
    testRenderer(*r);
  }
}

bool CameraSystem::groupSphere(const RendererGroup& group, Sphere& sphere) {
  const Matrix4x4& toWorld = group.transform().localToWorldMatrix();
  sphere.centre = {toWorld.at(0, 3), toWorld.at(1, 3), toWorld.at(2, 3)};
  sphere.radius = group.reach * toWorld.largestAxisScale();
  return std::isfinite(sphere.centre.x) && std::isfinite(sphere.centre.y) && std::isfinite(sphere.centre.z) &&
         std::isfinite(sphere.radius);
}

void CameraSystem::hideMembers(Group& group) {
  if (group.membersUnseen) return;
  for (std::size_t i = 0; i < group.members.size(); ++i) {
    Renderer* r = group.members[i].get();
    if (r != nullptr && r->isVisible()) notify(*r, false);
  }
  group.membersUnseen = true;
}

void CameraSystem::componentAdded(Component& component) {
  if (dynamic_cast<Renderer*>(&component) != nullptr || dynamic_cast<RendererGroup*>(&component) != nullptr) {
    added_.emplace_back(&component);
  }
}

void CameraSystem::collectRenderers() {
  // Renderers and groups only come with added components (a copy of a
  // template builds them too) or with a newly active scene, and change
  // groups only with a re-parenting; destroyed ones read empty. So the walk
  // over every object is needed only after a switch, a re-parenting or a
  // group added over renderers that were already there.
  const bool walkAll = !rendererListValid_ || Transform::parentingVersion() != parentingKnown_;
  if (walkAll || !added_.empty()) {
    if (walkAll || !placeAdded()) collectAll();
    added_.clear();
    parentingKnown_ = Transform::parentingVersion();
    rendererListValid_ = true;
  }
}

void CameraSystem::collectAll() {
  rendererRefs_.clear();
  groups_.clear();
  groupIndex_.clear();
  SceneManager::forEachLoadedRoot([this](GameObject& root) { collectBelow(root, kNoGroup); });
}

bool CameraSystem::placeAdded() {
  addedNow_.clear();
  for (const auto& ref : added_) {
    Component* c = ref.get();
    if (c != nullptr && SceneManager::isLoaded(c->gameObject().scene())) addedNow_.push_back(c);
  }
  std::sort(addedNow_.begin(), addedNow_.end());
  for (Component* c : addedNow_) {
    auto* g = dynamic_cast<RendererGroup*>(c);
    if (g == nullptr) continue;
    if (!onlyAddedBelow(g->gameObject())) return false;
    groupIndex_[g] = groups_.size();
    groups_.push_back({Ref<RendererGroup>(g), {}, false});
  }
  for (Component* c : addedNow_) {
    auto* r = dynamic_cast<Renderer*>(c);
    if (r == nullptr) continue;
    const RendererGroup* g =
        dynamic_cast<MeshRenderer*>(r) != nullptr ? nearestGroup(r->gameObject()) : nullptr;
    const auto known = g != nullptr ? groupIndex_.find(g) : groupIndex_.end();
    if (g != nullptr && known == groupIndex_.end()) return false;
    (g != nullptr ? groups_[known->second].members : rendererRefs_).emplace_back(r);
  }
  return true;
}

bool CameraSystem::onlyAddedBelow(const GameObject& object) const {
  for (const auto& c : object.components()) {
    if (dynamic_cast<const Renderer*>(c.get()) != nullptr && c->alive() &&
        !std::binary_search(addedNow_.begin(), addedNow_.end(), c.get())) {
      return false;
    }
  }
  const Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    if (!onlyAddedBelow(t.getChild(i)->gameObject())) return false;
  }
  return true;
}

const RendererGroup* CameraSystem::nearestGroup(const GameObject& object) {
  for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    if (const auto* g = t->gameObject().getComponent<RendererGroup>()) return g;
  }
  return nullptr;
}

void CameraSystem::dropDestroyed(std::size_t goneRenderers, std::size_t goneGroups) {
  // Copies of templates come and go (bursts of coins, animals): what is gone
  // is forgotten once it makes up about half of a list.
  if (goneRenderers * 2 > rendererRefs_.size() + kSlack) {
    std::erase_if(rendererRefs_, [](const Ref<Renderer>& r) { return r.get() == nullptr; });
  }
  if (goneGroups * 2 <= groups_.size() + kSlack) return;
  std::erase_if(groups_, [](const Group& g) {
    return g.group.get() == nullptr &&
           std::none_of(g.members.begin(), g.members.end(),
                        [](const Ref<Renderer>& r) { return r.get() != nullptr; });
  });
  groupIndex_.clear();
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    if (const RendererGroup* g = groups_[i].group.get()) groupIndex_[g] = i;
  }
}

void CameraSystem::collectBelow(const GameObject& object, std::size_t group) {
  for (const auto& c : object.components()) {
    if (auto* g = dynamic_cast<RendererGroup*>(c.get()); g != nullptr && c->alive()) {
      group = groups_.size();
      groupIndex_[g] = group;
      groups_.push_back({Ref<RendererGroup>(g), {}, false});
      break;
    }
  }
  for (const auto& c : object.components()) {
    auto* r = dynamic_cast<Renderer*>(c.get());
    if (r == nullptr || !c->alive()) continue;
    const bool grouped = group != kNoGroup && dynamic_cast<MeshRenderer*>(r) != nullptr;
    (grouped ? groups_[group].members : rendererRefs_).emplace_back(r);
  }
  const Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) collectBelow(t.getChild(i)->gameObject(), group);
}

void CameraSystem::notify(Renderer& renderer, bool visible) {
  renderer.setVisible(visible);
  // The components the object has now, by place: one added by a notice
  // waits for the next change, and the walk ends if a notice tears the
  // object down.
  const Ref<Renderer> self(&renderer);
  const std::size_t count = renderer.gameObject().components().size();
  for (std::size_t i = 0; i < count && self.get() != nullptr; ++i) {
    const auto& list = renderer.gameObject().components();
    if (i >= list.size()) break;
    Component* c = list[i].get();
    if (!c->alive()) continue;
    visible ? c->OnBecameVisible() : c->OnBecameInvisible();
  }
}

}  // namespace dogsim
