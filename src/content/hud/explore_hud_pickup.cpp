/*
 * Builds what the player sees when a pickup pays: a burst of coins in the world and a caption on
 * the canvas. Both are left inactive and handed to ExploreUI, which needs to activate them before
 * they can be seen.
 */
#include "content/hud/explore_hud_pickup.h"

#include "content/petcare/care_icons.h"
#include "content/petcare/care_ui_kit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/particle_system.h"
#include "platform/ui/text.h"
#include "screens/explore_ui.h"

namespace dogsim {
namespace {

using namespace care_ui;

constexpr float kCardWidth = 620.0f;
constexpr float kCardHeight = 110.0f;
constexpr float kExpWidth = 260.0f;
constexpr float kExpHeight = 72.0f;

/// Gold coins thrown up and falling back. A scene root of its own: under
/// the canvas it would take the canvas's scale.
void BuildCoinBurst(ExploreUI& hud) {
  GameObject* object = GameObject::create("CoinParticle");
  auto* burst = object->addComponent<ParticleSystem>();
  burst->playOnAwake = false;
  burst->looping = false;
  burst->duration = 1.0f;
  // With no steady rate, the 40 coins of the single burst at time 0 are the whole effect.
  burst->rateOverTime = 0.0f;
  burst->bursts = {{0.0f, 40}};
  burst->shape = ParticleEmitterShape::Hemisphere;
  burst->shapeRadius = 0.3f;
  burst->startSpeed = {3.0f, 5.5f};
  burst->startLifetime = {1.0f, 1.6f};
  burst->startSize = {0.1f, 0.18f};
  burst->startColor = kCoin;
  burst->endColorTint = Color::white().withAlpha(0.8f);
  burst->gravityModifier = 1.0f;
  // Coins already in the air keep their own path even if the emitter is moved.
  burst->simulationSpace = ParticleSimulationSpace::World;
  // A quarter turn about X points the hemisphere upwards.
  object->transform().setRotation(Quaternion::euler(-90.0f, 0.0f, 0.0f));
  object->setActive(false);
  hud.coinParticle = burst;
}

/// The caption card below the level-up notice, and the experience line under it.
void BuildCaption(Transform& root, ExploreUI& hud) {
  // The card starts 330 below the top edge, 20 under the level-up notice, which covers 200 to 310.
  GameObject& card = Node(root, "TaskLbl", {{0.5f, 1}, {0.5f, 1}, {0, -330}, {kCardWidth, kCardHeight}});
  Card(card, kHudCard);
  Text* caption = card.addComponent<Text>();
  caption->setFontSize(kHeadingSize);
  caption->setFontStyle(FontStyle::Bold);
  caption->setColor(kText);
  caption->setAlignment(TextAnchor::MiddleCenter);
  // The caption must not catch touches meant for what lies behind it.
  caption->setRaycastTarget(false);
  hud.tasklbl = caption;

  // Anchored to the card's bottom edge and hung by its own top edge, this line sits 12 units below
  // the caption. Being a child, it appears and disappears with the card.
  GameObject& exp =
      Node(card.transform(), "ExpCard", {{0.5f, 0}, {0.5f, 1}, {0, -12}, {kExpWidth, kExpHeight}});
  Card(exp, kHudCard);
  Icon(exp.transform(), "CoinIcon", care_icons::kCoin, TopLeft(12, 8, 56, 56));
  hud.taskExplbl = &Label(exp.transform(), "TaskExpLbl", "", TopLeft(76, 0, kExpWidth - 90, kExpHeight),
                          kHeadingSize, kCoin, TextAnchor::MiddleCenter);
  card.setActive(false);
}

}  // namespace

void buildPickupNotice(Transform& hudRoot, ExploreUI& hud) {
  BuildCoinBurst(hud);
  BuildCaption(hudRoot, hud);
}

}  // namespace dogsim
