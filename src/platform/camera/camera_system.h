#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/camera/frustum.h"
#include "platform/camera/impulse_manager.h"
#include "platform/camera/pointer_picking.h"
#include "platform/engine/engine_module.h"
#include "platform/engine/ref.h"

namespace dogsim {

class Camera;
class CameraBrain;
class Component;
class Engine;
class GameObject;
class Renderer;
class RendererGroup;
class VirtualCameraBase;

/// The engine's cameras: which exist, which is the main one, pointer
/// presses on objects in the view, and the per-frame work after LateUpdate: camera brains move their cameras
/// to the live virtual cameras (shakes included), then every renderer learns whether some camera sees it
/// (those of a RendererGroup out of view without a test of their own).
class CameraSystem final : public EngineModule {
 public:
  explicit CameraSystem(Engine& engine);

  int order() const override { return 100; }
  /// Pointer presses on colliders reach their objects.
  void frameBegin() override;
  void afterLateUpdate() override;
  /// A switch of scenes changes the set of renderers.
  void sceneLoaded(Scene& scene) override;
  /// New renderers and groups join the lists at the next visibility pass.
  void componentAdded(Component& component) override;

  void addCamera(Camera& camera);
  void removeCamera(Camera& camera);
  /// The first active, enabled camera tagged "MainCamera", or null.
  Camera* mainCamera() const;
  /// Active, enabled cameras by depth, then by the order they were enabled.
  std::vector<Camera*> cameras() const;

  void addVirtualCamera(VirtualCameraBase& camera);
  void removeVirtualCamera(VirtualCameraBase& camera);
  /// Enabled virtual cameras, rigs' children included, in enabling order.
  std::vector<VirtualCameraBase*> virtualCameras() const;
  /// The same into `out`, whose storage a caller can keep across frames.
  void collectVirtualCameras(std::vector<VirtualCameraBase*>& out) const;
  /// A rising number that orders the enabling of virtual cameras.
  std::uint64_t nextActivation() { return ++lastActivation_; }

  void addBrain(CameraBrain& brain);
  void removeBrain(CameraBrain& brain);

  ImpulseManager& impulses() { return impulses_; }
  const ImpulseManager& impulses() const { return impulses_; }

  /// Moves the cameras that have brains (the frame does it after LateUpdate).
  void updateBrains();
  /// Sends the visibility notices now (the frame does it after the brains).
  void updateVisibility();

 private:
  struct View {
    Frustum frustum;
    const Camera* camera;
  };
  /// The mesh renderers of a group, and whether all were told they are unseen.
  struct Group {
    Ref<RendererGroup> group;
    std::vector<Ref<Renderer>> members;
    bool membersUnseen = false;
  };

  void repairSettings(Camera& camera);
  void collectCameras(std::vector<Camera*>& out) const;
  /// The renderers of the loaded scenes, inactive ones too, loose or by group.
  void collectRenderers();
  void collectAll();
  static constexpr std::size_t kNoGroup = static_cast<std::size_t>(-1);
  /// Into the group at `group` (an index of groups_), or loose with kNoGroup.
  void collectBelow(const GameObject& object, std::size_t group);
  /// Adds what was added since the last pass; false when only the walk over
  /// every object can place it (a group over renderers already listed).
  bool placeAdded();
  bool onlyAddedBelow(const GameObject& object) const;
  static const RendererGroup* nearestGroup(const GameObject& object);
  static constexpr std::size_t kSlack = 64;
  void dropDestroyed(std::size_t goneRenderers, std::size_t goneGroups);
  void testRenderer(Renderer& renderer);
  void testGroup(Group& group);
  /// Each member on its own, or as seen by `holding`, a view that holds the whole group.
  void testMembers(Group& group, const View* holding);
  struct Sphere {
    Vector3 centre;
    float radius = 0.0f;
  };
  /// The group's sphere in the world; false when it is not a number.
  static bool groupSphere(const RendererGroup& group, Sphere& sphere);
  static void hideMembers(Group& group);
  static void notify(Renderer& renderer, bool visible);

  Engine& engine_;
  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<VirtualCameraBase>> virtualCameras_;
  std::vector<Ref<CameraBrain>> brains_;
  std::vector<Camera*> frameCameras_;
  std::vector<Ref<CameraBrain>> frameBrains_;
  std::vector<View> views_;
  std::vector<Ref<Renderer>> rendererRefs_;
  std::vector<Group> groups_;
  std::unordered_map<const RendererGroup*, std::size_t> groupIndex_;
  std::vector<Ref<Component>> added_;
  std::vector<Component*> addedNow_;
  std::uint64_t parentingKnown_ = 0;
  bool rendererListValid_ = false;
  std::uint64_t lastActivation_ = 0;
  ImpulseManager impulses_;
  PointerPicking picking_;
};

}  // namespace dogsim
