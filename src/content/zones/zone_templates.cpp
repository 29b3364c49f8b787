#include "content/zones/zone_templates.h"

#include <memory>

#include "content/petcare/care_ui_kit.h"
#include "content/world/world_kit.h"
#include "content/zones/zone_kit_shapes.h"
#include "platform/animation/animation.h"
#include "platform/animation/animation_clip.h"
#include "platform/camera/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/render/particle_system.h"
#include "platform/render/procedural_mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "world/in_door_control.h"
#include "world/mail_control.h"
#include "world/scene_pitching_machine_action.h"
#include "world/sprinklers_control.h"
#include "world/theme_enter_control.h"

namespace dogsim {
namespace {

using namespace zone_shapes;

constexpr float kThemeShowSeconds = 6.0f;
constexpr Color kCarousel = Color::hex(0xAB47BC);
constexpr Color kCanopy = Color::hex(0xFFCA28);
constexpr Color kSpray = Color::hex(0x81D4FA, 0.8f);

std::shared_ptr<const AnimationClip> ThemeShowClip() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "ThemeShow";
  clip->length = kThemeShowSeconds;
  clip->curveFor("Carousel").rotation(0.0f, {0, 0, 0}).rotation(kThemeShowSeconds, {0, 359, 0});
  return clip;
}

/// A carousel pad: walking onto it offers to enter, and the show plays by
/// itself with its own camera while the dog is away.
void BuildThemeZone(GameObject& root) {
  Transform& t = root.transform();
  world_kit::shape("Pad", &t, ProceduralMesh::cylinder(5.0f, 0.2f), kStone, {0, 0.1f, 0});
  GameObject* carousel =
      world_kit::shape("Carousel", &t, ProceduralMesh::cylinder(3.6f, 0.4f), kCarousel, {0, 0.4f, 0});
  Box("Pole", carousel->transform(), {0.3f, 3.0f, 0.3f}, kWhite, {0, 1.5f, 0});
  world_kit::shape("Canopy", &carousel->transform(), ProceduralMesh::cone(4.0f, 1.2f), kCanopy, {0, 3.4f, 0});
  TriggerBox(root, {5.0f, 3.0f, 5.0f});

  GameObject* sounds = GameObject::create("Sounds", &t);
  sounds->setActive(false);
  GameObject* view = GameObject::create("PlayCamera", &t);
  view->transform().setLocalPosition({0, 3.5f, -7.5f});
  view->transform().lookAt(t.transformPoint({0, 1.2f, 0}));
  view->addComponent<Camera>()->fieldOfView = 50.0f;
  view->setActive(false);

  auto* show = root.addComponent<Animation>();
  show->playAutomatically = false;
  show->setClip(ThemeShowClip());
  auto* zone = root.addComponent<ThemeEnterControl>();
  zone->IsAutoExit = true;
  zone->AniSet = show;
  zone->Sounds = sounds;
  zone->PlayCamera = view;
}

/// An indoor spot: a prop and a volume in front of it.
void IndoorSpot(GameObject& root, const char* action) {
  root.addComponent<InDoorControl>()->ActionName = action;
  TriggerBox(root, {2.5f, 2.0f, 2.5f});
}

void BuildIndoorEat(GameObject& root) {
  world_kit::shape("Bowl", &root.transform(), ProceduralMesh::cylinder(0.7f, 0.25f), kRed, {0, 0.12f, 0});
  world_kit::shape("Food", &root.transform(), ProceduralMesh::sphere(0.5f), Color::hex(0xA1887F),
                   {0, 0.25f, 0});
  IndoorSpot(root, "Eat");
}

void BuildIndoorSleep(GameObject& root) {
  Box("Bed", root.transform(), {1.8f, 0.3f, 1.4f}, Color::hex(0x5C6BC0), {0, 0.15f, 0});
  Box("Cushion", root.transform(), {1.5f, 0.2f, 1.1f}, Color::hex(0x9FA8DA), {0, 0.4f, 0});
  IndoorSpot(root, "Sleep");
}

void BuildIndoorTennis(GameObject& root) {
  Box("Crate", root.transform(), {0.9f, 0.5f, 0.9f}, kWood, {0, 0.25f, 0});
  world_kit::shape("TennisBall", &root.transform(), ProceduralMesh::sphere(0.3f), Color::hex(0xD4E157),
                   {0, 0.6f, 0});
  IndoorSpot(root, "Tennis");
}

/// The items' pitching machine a little way off, facing the spot where the dog waits.
void BuildIndoorPitch(GameObject& root) {
  IndoorSpot(root, "PitchMachine");
  const Template* machine = Resources::Load("World/Items/PitchingMachine");
  if (machine == nullptr) return;
  GameObject* pitcher = GameObject::create("PitchingMachine", &root.transform());
  pitcher->transform().setLocalPosition({0.0f, 0.0f, 4.0f});
  pitcher->transform().setLocalRotation(Quaternion::euler(0.0f, 180.0f, 0.0f));
  machine->build(*pitcher);
  root.getComponent<InDoorControl>()->PitchingMachine = pitcher->getComponent<ScenePitchingMachineAction>();
}

void BuildMailPanel(GameObject& root, MailControl& mail) {
  using namespace care_ui;
  GameObject& canvas = OverlayCanvas(root.transform(), "MailCanvas");
  GameObject& panel = HiddenPanel(canvas.transform(), "MailPanel", 900, 480);
  Transform& body = *panel.transform().find("PanelBody");
  Label(body, "Title", "A letter for you", TopLeft(0, 30, 900, 80), kTitleSize, kText)
      .setFontStyle(FontStyle::Bold);
  mail.TipsText = &Label(body, "TipsText", "", TopLeft(60, 130, 780, 150), kBodySize, kTextSecondary);
  Button& close = TextButton(body, "MailCloseBtn", "OK", TopLeft(300, 320, 300, 110), kSecondary, kText);
  Ref<MailControl> target = &mail;
  close.onClick().add([target] {
    if (MailControl* m = target.get()) m->HideMail();
  });
  mail.MailPanel = &panel;
}

void BuildMailbox(GameObject& root) {
  Transform& t = root.transform();
  Box("Post", t, {0.15f, 1.1f, 0.15f}, kWood, {0, 0.55f, 0});
  Box("Box", t, {0.5f, 0.45f, 0.8f}, Color::hex(0x1E88E5), {0, 1.3f, 0});
  GameObject* letter = Box("Mail", t, {0.35f, 0.04f, 0.25f}, kWhite, {0, 1.6f, 0.2f});
  letter->setActive(false);
  TriggerBox(root, {2.0f, 2.0f, 2.0f});
  auto* mail = root.addComponent<MailControl>();
  mail->Mail = letter;
  BuildMailPanel(root, *mail);
}

ParticleSystem& Spray(GameObject& root, const char* name, float speed, float rate) {
  GameObject* jet = GameObject::create(name, &root.transform());
  jet->transform().setLocalPosition({0, 0.3f, 0});
  jet->transform().setLocalRotation(Quaternion::euler(-90.0f, 0.0f, 0.0f));
  auto* spray = jet->addComponent<ParticleSystem>();
  spray->startSpeed = {speed * 0.8f, speed};
  spray->startLifetime = {1.0f, 1.4f};
  spray->startSize = {0.12f, 0.2f};
  spray->startColor = kSpray;
  spray->gravityModifier = 0.6f;
  spray->rateOverTime = rate;
  spray->shapeAngle = 30.0f;
  spray->shapeRadius = 0.1f;
  return *spray;
}

void BuildSprinklers(GameObject& root) {
  world_kit::shape("Head", &root.transform(), ProceduralMesh::cylinder(0.3f, 0.3f), kMetal, {0, 0.15f, 0});
  Spray(root, "ParticleSmall", 2.5f, 20.0f);
  GameObject& big = Spray(root, "ParticleBig", 6.0f, 120.0f).gameObject();
  big.setActive(false);
  TriggerBox(root, {3.0f, 2.0f, 3.0f});
  auto* sprinklers = root.addComponent<SprinklersControl>();
  sprinklers->ParticleSmall = &root.transform().find("ParticleSmall")->gameObject();
  sprinklers->ParticleBig = &big;
}

}  // namespace

void registerZoneTemplates(Resources& resources) {
  resources.registerTemplate("World/Zones/ThemeZone", BuildThemeZone);
  resources.registerTemplate("World/Zones/IndoorEat", BuildIndoorEat);
  resources.registerTemplate("World/Zones/IndoorSleep", BuildIndoorSleep);
  resources.registerTemplate("World/Zones/IndoorTennis", BuildIndoorTennis);
  resources.registerTemplate("World/Zones/IndoorPitch", BuildIndoorPitch);
  resources.registerTemplate("World/Zones/Mailbox", BuildMailbox);
  resources.registerTemplate("World/Zones/Sprinklers", BuildSprinklers);
}

}  // namespace dogsim
