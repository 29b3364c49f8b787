#include "content/zones/zone_kit_shapes.h"

#include "content/petcare/care_ui_kit.h"
#include "content/world/world_kit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/render/procedural_mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"

namespace dogsim::zone_shapes {
namespace {

// Above the HUD, below the ad panels.
constexpr int kZonePanelSortingOrder = 20;

}  // namespace

GameObject* Box(const std::string& name, Transform& parent, Vector3 size, Color color, Vector3 at) {
  return world_kit::shape(name, &parent, ProceduralMesh::box(size), color, at);
}

void TriggerBox(GameObject& root, Vector3 size) {
  auto* volume = root.addComponent<BoxCollider>();
  volume->setSize(size);
  volume->setCenter({0.0f, size.y * 0.5f, 0.0f});
  volume->setIsTrigger(true);
}

GameObject& OverlayCanvas(Transform& parent, const char* name) {
  GameObject* canvas = GameObject::create(name, &parent);
  canvas->addComponent<Canvas>()->setSortingOrder(kZonePanelSortingOrder);
  canvas->addComponent<CanvasScaler>();
  RectTransform::of(*canvas);
  return *canvas;
}

GameObject& HiddenPanel(Transform& canvas, const char* name, float width, float height) {
  using namespace care_ui;
  GameObject& panel = FullScreen(canvas, name);
  Fill(panel, kDim);
  GameObject& body =
      Node(panel.transform(), "PanelBody", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, height}});
  Card(body, kPanel);
  panel.setActive(false);
  return panel;
}

}  // namespace dogsim::zone_shapes
