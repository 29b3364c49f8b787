/*
 * Spawns the flock and owns the goal that each bird's Flock steers by. Without playerAvoidance the
 * goal wanders all the time; with it, the trigger calls drive a cycle: the dog's entry switches
 * steering on and lets the goal wander, its exit puts the goal back at the rest, and birds
 * reaching the trigger there are switched off one by one.
 */
#include "world/global_flock.h"

#include "core/game_layers.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "world/contact_tag.h"
#include "world/flock.h"
#include "world/quest_message.h"

namespace dogsim {
namespace {

constexpr std::string_view kBirdTag = "Pigeon";

}  // namespace

void GlobalFlock::Start() {
  SpawnBirds();
  const Transform* rest = returnPos.get();
  goalPos = rest != nullptr ? rest->position() : transform().position();
  if (playerAvoidance && !takeoffAud) takeoffAud = getComponent<AudioSource>();
}

void GlobalFlock::SpawnBirds() {
  if (birdPrefab == nullptr) {
    Log::warning("GlobalFlock on " + name() + ": no bird to make the flock of");
    return;
  }
  for (int i = 0; i < numBirds; ++i) {
    // Spawning under this transform is what lets Flock::Start find its manager through the parent.
    GameObject* bird = Resources::Instantiate(birdPrefab, &transform());
    bird->transform().setPosition(RandomPointInFlightBox());
    allBirds.emplace_back(bird);
  }
}

Vector3 GlobalFlock::RandomPointInFlightBox() const {
  const Vector3 centre = transform().position();
  return centre + Vector3{Random::range(-flightLimits.x, flightLimits.x),
                          Random::range(-flightLimits.y, flightLimits.y),
                          Random::range(-flightLimits.z, flightLimits.z)};
}

void GlobalFlock::Update() {
  if (!playerAvoidance) MaybePickNewGoal();
  if (playerAlert) MaybePickNewGoal();
}

void GlobalFlock::MaybePickNewGoal() {
  // 50 in 10000 is 0.5 percent a frame, about one new goal every 3.3 seconds at 60 frames per
  // second.
  if (Random::range(0, 10000) < kNewGoalChance) goalPos = RandomPointInFlightBox();
}

void GlobalFlock::OnTriggerEnter(Collider& other) {
  if (!playerAvoidance) return;
  if (other.gameObject().compareTag(kBirdTag)) {
    if (auto* bird = other.getComponentInParent<Flock>()) {
      SetFlying(bird->gameObject(), false);
      // With its steering off the bird stays where it is until TakeOff switches it on again.
      bird->setEnabled(false);
    }
    return;
  }
  // The tag test comes first so that dogs_ records only the dog's colliders; OnTriggerExit applies
  // the same test, which keeps entries and exits paired.
  if (ContactHasTag(other, GameTags::Player) && dogs_.enter(other) != nullptr) TakeOff();
}

void GlobalFlock::OnTriggerExit(Collider& other) {
  if (!playerAvoidance || !ContactHasTag(other, GameTags::Player) || dogs_.exit(other) == nullptr) return;
  const Transform* rest = returnPos.get();
  // Only the goal moves here: the birds keep flying, and clearing playerAlert stops new random
  // goals from drawing them away from the rest.
  goalPos = rest != nullptr ? rest->position() : transform().position();
  playerAlert = false;
}

void GlobalFlock::TakeOff() {
  for (const Ref<GameObject>& ref : allBirds) {
    GameObject* bird = ref.get();
    if (bird == nullptr) continue;
    if (auto* steering = bird->getComponent<Flock>()) steering->setEnabled(true);
    SetFlying(*bird, true);
  }
  playerAlert = true;
  if (AudioSource* sound = takeoffAud.get()) sound->play();
  SendQuestMessage(gameObject(), 0);
}

void GlobalFlock::SetFlying(GameObject& bird, bool flying) {
  for (Animator* animator : bird.getComponentsInChildren<Animator>(true)) animator->setBool("Fly", flying);
}

void GlobalFlock::BirdSpeed(float speed) {
  for (const Ref<GameObject>& ref : allBirds) {
    GameObject* bird = ref.get();
    if (bird == nullptr) continue;
    // Lasts only until the bird sets its own speed again, in Flock::Start, outside the flight box
    // or from its neighbours.
    if (auto* steering = bird->getComponent<Flock>()) steering->speed = speed;
  }
}

}  // namespace dogsim
