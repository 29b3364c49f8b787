#include "content/petcare/care_ui_kit.h"
#include "content/world/world_kit.h"
#include "content/zones/zone_kit_shapes.h"
#include "content/zones/zone_templates.h"
#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/render/particle_system.h"
#include "platform/render/procedural_mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "world/bomb_control.h"
#include "world/bomb_ui.h"
#include "world/particle_destory.h"

namespace dogsim {
namespace {

using namespace zone_shapes;

constexpr const char* kExplosionPath = "World/Zones/BombExplosion";
constexpr Color kBombBody = Color::hex(0x37474F);
constexpr Color kFlame = Color::hex(0xFF7043);

struct Wire {
  const char* name;
  const char* label;
  Color color;
};
constexpr Wire kWires[] = {{"Wire1", "Red", Color::hex(0xEF5350)},
                           {"Wire2", "Blue", Color::hex(0x42A5F5)},
                           {"Wire3", "Yellow", Color::hex(0xFFEE58)}};

/// A fireball and smoke that clear themselves away.
void BuildExplosion(GameObject& root) {
  auto* fire = root.addComponent<ParticleSystem>();
  fire->looping = false;
  fire->duration = 1.0f;
  fire->rateOverTime = 0.0f;
  fire->bursts = {{0.0f, 80}};
  fire->shape = ParticleEmitterShape::Sphere;
  fire->shapeRadius = 0.5f;
  fire->startSpeed = {3.0f, 8.0f};
  fire->startLifetime = {0.6f, 1.4f};
  fire->startSize = {0.4f, 1.0f};
  fire->startColor = kFlame;
  fire->endColorTint = Color{0.3f, 0.3f, 0.3f, 0.0f};
  fire->endSizeFactor = 2.0f;
  auto* cleanup = root.addComponent<ParticleDestory>();
  cleanup->isDestory = true;
  cleanup->life_time = BombControl::kExplosionSeconds;
}

/// The countdown on a small dark plate above the bomb, readable from its front.
Text& TimerBoard(Transform& bomb) {
  Box("TimerPlate", bomb, {2.1f, 0.9f, 0.05f}, Color::hex(0x212121), {0.0f, 1.5f, 0.03f});
  GameObject* board = GameObject::create("TimerBoard", &bomb);
  board->addComponent<Canvas>()->setRenderMode(RenderMode::WorldSpace);
  RectTransform::of(*board).setSizeDelta({200.0f, 80.0f});
  board->transform().setLocalPosition({0.0f, 1.5f, -0.01f});
  board->transform().setLocalScale(Vector3::one() * 0.01f);
  const care_ui::Place whole{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 80.0f}};
  return care_ui::Label(board->transform(), "TimeMesh", "03:00", whole, care_ui::kHeadingSize, kRed);
}

void BuildWirePanel(GameObject& bombRoot, BombControl& bomb) {
  using namespace care_ui;
  GameObject& canvas = OverlayCanvas(bombRoot.transform(), "Canvas");
  GameObject& panel = HiddenPanel(canvas.transform(), "Panel_Bomb", 980, 440);
  Transform& body = *panel.transform().find("PanelBody");
  Label(body, "Title", "Cut one wire", TopLeft(0, 30, 980, 80), kTitleSize, kText)
      .setFontStyle(FontStyle::Bold);
  auto* ui = panel.addComponent<BombUI>();
  ui->BombSet = &bomb;
  ui->TimeText = &Label(body, "TimeText", "Time  03:00", TopLeft(0, 130, 980, 70), kHeadingSize, kCoin);
  Ref<BombUI> target = ui;
  for (int i = 0; i < 3; ++i) {
    const Wire& wire = kWires[i];
    Button& button = TextButton(body, wire.name, wire.label,
                                TopLeft(70.0f + 290.0f * static_cast<float>(i), 260, 260, 130), wire.color,
                                kPrimaryText, kHeadingSize);
    button.onClick().add([target, number = i + 1] {
      if (BombUI* u = target.get()) u->SelectLine(number);
    });
  }
}

void BuildBomb(GameObject& root) {
  Transform& t = root.transform();
  world_kit::shape("Body", &t, ProceduralMesh::sphere(0.9f), kBombBody, {0, 0.45f, 0});
  world_kit::shape("Fuse", &t, ProceduralMesh::cylinder(0.08f, 0.35f), kWood, {0, 1.0f, 0});
  GameObject* light =
      world_kit::shape("RedLight", &t, ProceduralMesh::sphere(0.2f), kRed, {0.3f, 0.9f, 0.0f});
  auto* blink = light->addComponent<Animator>();
  blink->setEnabled(false);
  TriggerBox(root, {4.0f, 2.5f, 4.0f});
  auto* bomb = root.addComponent<BombControl>();
  bomb->ExplosionPrefab = Resources::Load(kExplosionPath);
  bomb->TimeMesh = &TimerBoard(t);
  bomb->RedLight = blink;
  BuildWirePanel(root, *bomb);
}

}  // namespace

void registerBombTemplate(Resources& resources) {
  resources.registerTemplate(kExplosionPath, BuildExplosion);
  resources.registerTemplate("World/Zones/Bomb", BuildBomb);
}

}  // namespace dogsim
