/*
 * Drives a wild animal as a state machine stepped in FixedUpdate. SetState does the entry work of
 * a state (animation, agent, first destination) and the step methods carry it on; destinations are
 * dropped while the agent is off the navigation mesh. Damage arrives separately through
 * getDamaged. Once Death is set, steps, state changes and further hits are refused, but the object
 * stays until DeathDestory is called.
 */
#include "world/scene_wild_animal_action.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/game_events.h"
#include "core/game_layers.h"
#include "dog/player.h"
#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/quest/message_sender.h"
#include "platform/ui/slider.h"
#include "progression/level_reward_manager.h"
#include "screens/explore_ui.h"
#include "world/navigation_marker.h"
#include "world/spawn_animals.h"

namespace dogsim {
namespace {

constexpr float kWanderSpeed = 5.0f;
constexpr float kWanderArrival = 2.0f;
constexpr int kExtraCoins = 2;
constexpr float kCoinBurstRise = 0.3f;
constexpr float kSpotRayHeight = 100.0f;
constexpr float kSpotRayLength = 200.0f;
constexpr float kWanderRayHeight = 200.0f;
constexpr float kWanderRayLength = 400.0f;

/// Every layer but the animals' own, so an animal's body never hides the ground.
QueryFilter GroundRays() { return Physics::mask(~(1 << GameLayers::Enemy)); }

// The bar shows whole points: 0.6 life left shows as 0 although the animal still lives.
float WholeLife(float life) { return life < 0.0f ? 0.0f : std::floor(life); }

}  // namespace

void SceneWildAnimalAction::Awake() {
  mmTransform = &transform();
  anim = getComponent<Animator>();
  agent = getComponent<NavMeshAgent>();
  if (Slider* bar = bloodBar.get()) bar->setMaxValue(std::floor(life));
}

void SceneWildAnimalAction::FixedUpdate() {
  if (Death) return;
  RefreshDamageWindow();
  switch (m_state) {
    case State::Evade:
      EvadeStep();
      break;
    case State::Pursue:
      PursueStep();
      break;
    case State::Wander:
      WanderStep();
      break;
    case State::Nono:
      break;
  }
  // A fallen animal is removed without passing through Die, so no kill event or reward follows.
  if (!Death && transform().position().y < kLostHeight) DeathDestory();
}

// Only Pursue and Evade keep trans, as their target. The other states ignore it, so callers pass
// the animal's own transform.
void SceneWildAnimalAction::SetState(Transform& trans, State state) {
  if (Death) return;
  m_state = state;
  switch (state) {
    case State::Nono:
      SetRun(false);
      HaltAgent();
      return;
    case State::Wander:
      SetRun(true);
      if (NavMeshAgent* a = agent.get()) a->speed = kWanderSpeed;
      RunAgent();
      // Tested here as well as in SetDestination, so no rays are cast for a spot that could not be
      // used.
      if (OnSurface()) SetDestination(RandomPos());
      return;
    case State::Pursue:
      pursueTransform = &trans;
      // Searched from the root because trans need not be the object that holds the Player. When
      // none is found the animal still chases but does not bite.
      playerBlood = trans.root().gameObject().getComponentInChildren<Player>();
      SetRun(true);
      RunAgent();
      SetDestination(trans.position());
      return;
    case State::Evade:
      SetRun(true);
      evadeTransform = &trans;
      RunAgent();
      if (OnSurface()) SetDestination(Target());
      return;
  }
}

void SceneWildAnimalAction::WanderStep() {
  const NavMeshAgent* a = agent.get();
  // Nothing in FixedUpdate leaves Nono, so the animal idles until SetState is called again.
  if (a != nullptr && a->remainingDistance() < kWanderArrival) SetState(transform(), State::Nono);
}

void SceneWildAnimalAction::EvadeStep() {
  if (OnSurface() && !agent->pathPending()) SetDestination(Target());
}

void SceneWildAnimalAction::PursueStep() {
  const Transform* target = pursueTransform.get();
  if (target == nullptr) {
    // What was pursued is gone: nothing is left to chase.
    SetState(transform(), State::Nono);
    return;
  }
  if (NavMeshAgent* a = agent.get()) a->speed = pursueSpeed;
  SetDestination(target->position());
  // Runs down during the chase too, so an animal that arrives with the timer spent bites at once.
  if (attackTimer > 0.0f) attackTimer -= Time::fixedDeltaTime();
  if (TargetDistance() > pursueTargetDis) {
    // Restarts an agent that had halted beside a target which has since moved out of reach.
    if (NavMeshAgent* a = agent.get(); a != nullptr && a->isStopped()) {
      a->setIsStopped(false);
      SetRun(true);
    }
    return;
  }
  const Vector3 here = transform().position();
  const Vector3 there = target->position();
  // The target's height is replaced by the animal's own, so it turns level instead of tilting.
  transform().lookAt({there.x, here.y, there.z});
  SetRun(false);
  if (NavMeshAgent* a = agent.get()) a->setIsStopped(true);
  const Player* dog = playerBlood.get();
  if (dog != nullptr && dog->death) {
    SetState(transform(), State::Wander);
    return;
  }
  if (OnlyFollow) {
    // Nothing here clears isFind, so the message goes out once, however often the animal catches
    // up.
    if (isFind) return;
    isFind = true;
    if (MessageSender* sender = getComponent<MessageSender>()) sender->sendMessage(0);
    return;
  }
  BiteWhenDue();
}

void SceneWildAnimalAction::BiteWhenDue() {
  if (attackTimer > 0.0f) return;
  Player* dog = playerBlood.get();
  if (dog == nullptr) return;
  Trigger("Attack");
  dog->GetDamaged(attackStrength * damageMultiplier);
  // With the defaults the next bite is due 2 to 4 seconds later, counted only while the animal
  // pursues.
  attackTimer = Random::range(attackIntervalMin, attackIntervalMax);
}

float SceneWildAnimalAction::TargetDistance() const {
  const Transform* target = pursueTransform.get();
  if (target == nullptr) return std::numeric_limits<float>::infinity();
  return Vector3::distance(transform().position(), target->position());
}

Vector3 SceneWildAnimalAction::Target() {
  const Vector3 p = transform().position();
  const Transform* from = evadeTransform.get();
  if (from == nullptr) return p;
  const Vector3 e = from->position();
  // The step is the offset from the threat, scaled by time and evadeSpeed, so it grows with
  // distance. At 4 units away in x, with a deltaTime of 0.02 and evadeSpeed 0.4, it is 4 * 0.008 =
  // 0.032.
  const float factor = Time::deltaTime() * evadeSpeed;
  const Vector3 step{(p.x - e.x) * factor, 0.0f, (p.z - e.z) * factor};
  Vector3 candidate = p + step;
  for (int tries = 1; DetectCollision(candidate.x, p.y, candidate.z); ++tries) {
    // A cornered animal (or one standing on the dog) stays put rather than search forever.
    if (tries >= kMaxFleeTries) return p;
    // Candidates lie 1, 3, 5 and so on steps away; the sixteenth and last is at 31 steps.
    candidate += step * 2.0f;
  }
  // The height comes from the DetectCollision call that ended the loop, so no other probe may run
  // in between.
  return {candidate.x, hitPosition.y, candidate.z};
}

bool SceneWildAnimalAction::DetectCollision(float x, float y, float z) {
  RaycastHit hit;
  // The ray spans 100 above to 100 below y. A miss counts as free and zeroes hitPosition, so
  // Target then returns height 0.
  if (!Physics::raycast({x, y + kSpotRayHeight, z}, Vector3::down(), hit, kSpotRayLength, GroundRays())) {
    hitPosition = Vector3::zero();
    return false;
  }
  const Collider* collider = hit.collider.get();
  if (collider != nullptr && !collider->gameObject().compareTag(GameTags::Floor)) return true;
  hitPosition = hit.point;
  return false;
}

Vector3 SceneWildAnimalAction::RandomPos() const {
  const Vector3 p = transform().position();
  Vector3 start = p;
  for (int sample = 0; sample < kWanderSamples; ++sample) {
    const float dx = Random::range(-kWanderRange, kWanderRange);
    const float dz = Random::range(-kWanderRange, kWanderRange);
    start = {p.x + dx, p.y + kWanderRayHeight, p.z + dz};
    RaycastHit hit;
    if (Physics::raycast(start, Vector3::down(), hit, kWanderRayLength, GroundRays())) return hit.point;
  }
  return start;
}

// Takes one hit, then either opens a damage window or runs death and reward. With the defaults a
// hit of 30 leaves 70 life and blocks further hits for 0.5 seconds.
void SceneWildAnimalAction::getDamaged(const DamageValues& DV) {
  // Refreshed here too, so a hit that comes before the next physics step is not refused by an
  // expired window.
  RefreshDamageWindow();
  if (Death || isTakingDamage || inmune) return;
  // A NaN would carry into life, and the life > 0 test below would then read it as a death.
  if (!std::isfinite(DV.Amount)) {
    Log::warning("[SceneWildAnimalAction] " + gameObject().name() +
                 ": a hit that is not a number is ignored");
    return;
  }
  // Not limited: a defence above the hit heals the animal.
  life -= DV.Amount - defense;
  ShowLife();
  if (life > 0.0f) {
    isTakingDamage = true;
    damageWindowEnd_ = Time::time() + static_cast<double>(damageDelay);
    Trigger("Damaged");
    return;
  }
  Die();
  Resources::Instantiate(Resources::Load("CoinBurst"),
                         transform().position() + Vector3::up() * kCoinBurstRise, Quaternion::identity());
  PayReward();
}

void SceneWildAnimalAction::Die() {
  SetRun(false);
  HaltAgent();
  // Set before the event and message go out, so a listener calling back into getDamaged or
  // SetState is turned away.
  Death = true;
  Trigger("Death");
  GameEvents::OnAnimalKilled.raise();
  if (MessageSender* sender = getComponent<MessageSender>()) sender->sendMessage(0);
  if (NavigationMarker* marker = gameObject().getComponentInChildren<NavigationMarker>()) marker->Hide();
}

void SceneWildAnimalAction::PayReward() {
  const int coins = value + (LevelRewardManager::IsRewardUnlocked("ExtraCoinsOnKill") ? kExtraCoins : 0);
  if (ExploreUI* hud = ExploreUI::main.get()) hud->AddCoins(coins, "Gameplay", "Reward");
  if (Player* dog = Player::Instance.get()) dog->AddLevelExp(static_cast<float>(score));
}

void SceneWildAnimalAction::DeathDestory() {
  if (SpawnAnimals* spawner = spawn.get()) {
    // Taken off the list before the destroy, so the spawner keeps no entry for a removed animal.
    std::erase(spawner->_SpawnedObjects, Ref<GameObject>(&gameObject()));
  }
  Object::Destroy(&gameObject());
}

void SceneWildAnimalAction::RunAgent() {
  NavMeshAgent* a = agent.get();
  if (a == nullptr) return;
  a->setEnabled(true);
  a->setIsStopped(false);
}

void SceneWildAnimalAction::HaltAgent() {
  NavMeshAgent* a = agent.get();
  if (a == nullptr || !a->enabled()) return;
  a->setIsStopped(true);
  a->setEnabled(false);
}

// True also means the agent is not null, which EvadeStep and SetDestination rely on when they use
// it directly.
bool SceneWildAnimalAction::OnSurface() const {
  const NavMeshAgent* a = agent.get();
  return a != nullptr && a->isActiveAndEnabled() && a->isOnNavMesh();
}

void SceneWildAnimalAction::SetDestination(Vector3 target) {
  if (OnSurface()) agent->setDestination(target);
}

void SceneWildAnimalAction::SetRun(bool run) {
  if (Animator* a = anim.get()) a->setBool("Run", run);
}

void SceneWildAnimalAction::Trigger(const char* name) {
  if (Animator* a = anim.get()) a->setTrigger(name);
}

void SceneWildAnimalAction::ShowLife() {
  if (Slider* bar = bloodBar.get()) bar->setValue(WholeLife(life));
}

void SceneWildAnimalAction::RefreshDamageWindow() {
  if (isTakingDamage && Time::time() >= damageWindowEnd_) isTakingDamage = false;
}

}  // namespace dogsim
