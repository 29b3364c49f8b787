/*
 * Turns each ram passed to Damage into effects, lost hit points and, in the end, the wreck. Start
 * has to run first: it fills the hit points, records the car's own renderers and prespawns the
 * inactive models and effects that later steps switch on. Damage plays the hit effect and sound,
 * then lets TakeHitPoints decide whether to stop there, show the dented stage through
 * AddDamageEffect, or go on to BrakeObject. The flags damageEffect and broken keep later rams from
 * entering either stage twice.
 */
#include "world/car_breakable.h"

#include <string>
#include <unordered_set>

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/engine/vector_text.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/quest/message_sender.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "screens/audio_manager.h"
#include "screens/explore_ui.h"

namespace dogsim {
namespace {

constexpr int kRewardCoins = 5;
constexpr int kRewardExp = 50;
constexpr const char* kRewardTips = "Destroy Car";
constexpr const char* kDamageName = "Prespawned damage object";
constexpr const char* kPrespawnedName = "Prespawned destructible object";

/// The first point where the car's collider belongs to a body.
const ContactPoint* FirstBodyContact(const Collision& collision) {
  // The returned pointer leads into the collision's own contacts, so it must not outlive that
  // record. Null means that no contact has a collider with a body, and both callers then leave
  // their effect out.
  for (const ContactPoint& contact : collision.contacts) {
    const Collider* car = contact.otherCollider.get();
    if (car != nullptr && car->attachedRigidbody() != nullptr) return &contact;
  }
  return nullptr;
}

Ref<AudioSource> EffectsSource(GameObject& car) {
  auto* source = car.addComponent<AudioSource>();
  source->playOnAwake = false;
  if (AudioManager* sound = AudioManager::main.get()) source->outputAudioMixerGroup = sound->soundGroup;
  return source;
}

void PlayRandom(AudioSource& source, const std::vector<std::shared_ptr<AudioClip>>& clips) {
  // The upper bound is exclusive, so three clips give index 0, 1 or 2. The list must not be empty;
  // PlayHitSound and PlayBreakSound check that before they call.
  source.clip = clips[static_cast<std::size_t>(Random::range(0, static_cast<int>(clips.size())))];
  source.play();
}

Transform* Prespawn(const Template* source, const Transform& at, const char* name) {
  GameObject* copy = Resources::Instantiate(source, at.position(), at.rotation());
  if (copy == nullptr) return nullptr;
  copy->setName(name);
  copy->setActive(false);
  return &copy->transform();
}

void SwitchOn(Transform& effect) { effect.gameObject().setActive(true); }

}  // namespace

void CarBreakable::Start() {
  AddSources();
  broken = false;
  currentHp = MaxHp;
  // Without replacement models there is nothing to show for damage, and front() and back() in
  // PrespawnModels would be undefined on an empty list.
  if (BrokenPrefabs.empty()) {
    Log::warning("Destructible: object " + gameObject().name() +
                 " has no BrokenPrefabs assigned, disabling object");
    gameObject().setActive(false);
    return;
  }
  // Has to come before the prespawned models are parented to the car: a later search would find
  // their renderers too, and HideOwnModel would then blank the replacements.
  for (MeshRenderer* renderer : gameObject().getComponentsInChildren<MeshRenderer>(true)) {
    ownRenderers_.emplace_back(renderer);
  }
  PrespawnModels();
  PrespawnEffects();
}

void CarBreakable::AddSources() {
  if (!CollisionSounds.empty()) CollisionAudio = EffectsSource(gameObject());
  if (!BreakingSounds.empty()) BreakAudio = EffectsSource(gameObject());
}

void CarBreakable::PrespawnModels() {
  PrespawnedDamage = Prespawn(BrokenPrefabs.front(), transform(), kDamageName);
  PrespawnedBroken = Prespawn(BrokenPrefabs.back(), transform(), kPrespawnedName);
}

void CarBreakable::PrespawnEffects() {
  for (const Template* effect : CollisionPrefabs) {
    // A failed copy still takes its place as a null entry, which keeps the indices in step with
    // CollisionPrefabs: with three, 0 is the smoke, 1 the hit effect and 2 the wreck effect.
    PrespawnedCollisionObjects.emplace_back(Prespawn(effect, transform(), kPrespawnedName));
  }
  if (!HasHitAndWreckEffects()) {
    Log::warning("CarBreakable: car " + gameObject().name() + " has " +
                 std::to_string(CollisionPrefabs.size()) +
                 " collision effects; the hit and wreck effects need two and stay off");
  }
}

void CarBreakable::Damage(const Collision& collision) {
  PlayHitEffect(collision);
  PlayHitSound();
  if (broken) return;
  const Rigidbody* body = getComponent<Rigidbody>();
  // A car without a body of its own counts as standing still here. PushKinematic takes only the
  // direction from this vector, not its length.
  otherOrgVel = collision.relativeVelocity - (body != nullptr ? body->velocity() : Vector3::zero());
  otherCol = collision.gameObject();
  if (!collision.rigidbody) {
    Log::warning("CarBreakable: car " + gameObject().name() +
                 " has no rigid body; its rams take no hit points and push nothing");
  }
  // Without UseHp the first ram falls through to BrakeObject; with it, a ram that leaves hit
  // points ends here and neither pushes nor sends messages.
  if (UseHp && !TakeHitPoints(collision)) return;
  if (body != nullptr && body->isKinematic()) PushKinematic(collision);
  if (UseHp) SendQuestMessages();
  BrakeObject(collision);
}

void CarBreakable::PlayHitEffect(const Collision& collision) {
  if (!HasHitAndWreckEffects()) return;
  const ContactPoint* contact = FirstBodyContact(collision);
  Transform* effect = EffectAt(PrespawnedCollisionObjects.size() - 2);
  if (contact == nullptr || effect == nullptr) return;
  effect->setParent(&transform());
  effect->setPosition(contact->point);
  // Off and on again restarts an effect that an earlier ram left active.
  effect->gameObject().setActive(false);
  effect->gameObject().setActive(true);
  if (auto* particles = effect->gameObject().getComponentInChildren<ParticleSystem>()) particles->play();
}

void CarBreakable::PlayHitSound() {
  AudioSource* hit = CollisionAudio.get();
  if (hit == nullptr || CollisionSounds.empty()) return;
  const AudioSource* wreck = BreakAudio.get();
  if (wreck == nullptr || !wreck->isPlaying()) PlayRandom(*hit, CollisionSounds);
}

bool CarBreakable::TakeHitPoints(const Collision& collision) {
  const Rigidbody* car = collision.rigidbody.get();
  if (car == nullptr) return false;
  // Speed times mass is the loss: at 100 hit points a ram at speed 8 with mass 10 takes 80 and
  // leaves 20, low enough for the dented model; the same ram again gives -60 and wrecks the car. A
  // ram that takes everything at once skips the dented stage.
  currentHp -= collision.relativeVelocity.magnitude() * car->mass();
  if (currentHp > 0.0f) {
    if (currentHp <= kDentedHp && !damageEffect && !PrespawnedCollisionObjects.empty()) {
      AddDamageEffect(collision);
    }
    return false;
  }
  return true;
}

void CarBreakable::PushKinematic(const Collision& collision) {
  Rigidbody* car = collision.rigidbody.get();
  if (car == nullptr) return;
  const float mass = car->mass();
  // Works out as speed minus CollisionForce over mass: speed 10, mass 20 and force 40 give (200 -
  // 40) / 20 = 8.
  const float speed = (collision.relativeVelocity.magnitude() * mass - CollisionForce) / mass;
  otherAddVelocity = otherOrgVel.normalized() * speed;
  Log::info("----------otherAddVelocity-------------" + toText(otherAddVelocity));
  car->setVelocity(otherAddVelocity);
}

void CarBreakable::SendQuestMessages() {
  if (auto* messages = getComponent<MessageSender>()) {
    messages->sendMessage(0);
    messages->sendMessage(1);
  }
}

void CarBreakable::AddDamageEffect(const Collision& collision) {
  Transform* smoke = EffectAt(0);
  const ContactPoint* contact = FirstBodyContact(collision);
  if (smoke != nullptr && contact != nullptr) {
    if (Transform* anchor = VehicleSmokeTrans.get()) {
      smoke->setParent(anchor);
      smoke->setLocalPosition(Vector3::zero());
    } else {
      smoke->setParent(PrespawnedDamage.get());
      smoke->setPosition(contact->point);
    }
    SwitchOn(*smoke);
  }
  HideOwnModel();
  ShowModel(PrespawnedDamage.get());
  // Set even when the smoke could not be placed, so TakeHitPoints does not come back here on the
  // next ram.
  damageEffect = true;
}

void CarBreakable::BrakeObject(const Collision& collision) {
  if (ExplosiveEffectsPrefabs != nullptr) {
    if (GameObject* blast = Resources::Instantiate(ExplosiveEffectsPrefabs, transform().position(),
                                                   transform().rotation(), &transform())) {
      blast->setActive(true);
    }
  }
  HideOwnModel();
  if (Transform* dented = PrespawnedDamage.get()) dented->gameObject().setActive(false);
  ShowModel(PrespawnedBroken.get());
  Transform* wreck = HasHitAndWreckEffects() ? EffectAt(PrespawnedCollisionObjects.size() - 1) : nullptr;
  if (wreck != nullptr && !collision.contacts.empty()) {
    // ShowModel has already moved the wreck into place, so the contact point set here holds;
    // moving the parent afterwards would carry the effect along.
    wreck->setParent(PrespawnedBroken.get());
    wreck->setPosition(collision.contacts.front().point);
    SwitchOn(*wreck);
  }
  PlayBreakSound();
  if (ApplyExplosionForce) Blast();
  broken = true;
  if (ExploreUI* hud = ExploreUI::main.get()) hud->ShowCoinParticle(kRewardCoins, kRewardExp, kRewardTips);
}

void CarBreakable::PlayBreakSound() {
  AudioSource* wreck = BreakAudio.get();
  if (wreck == nullptr || BreakingSounds.empty()) return;
  // The same ram started a hit sound moments earlier in Damage; it is cut off so that the break
  // sound is heard by itself.
  if (AudioSource* hit = CollisionAudio.get()) hit->stop();
  PlayRandom(*wreck, BreakingSounds);
}

void CarBreakable::Blast() {
  const Vector3 centre = transform().position();
  // A body with several colliders is pushed once.
  std::unordered_set<Rigidbody*> pushed;
  for (Collider* collider : Physics::overlapSphere(centre, ExplosionRadius)) {
    Rigidbody* body = collider->attachedRigidbody();
    if (body != nullptr && pushed.insert(body).second) {
      body->addExplosionForce(ExplosionForce, centre, ExplosionRadius);
    }
  }
}

void CarBreakable::HideOwnModel() {
  for (const Ref<MeshRenderer>& renderer : ownRenderers_) {
    if (MeshRenderer* r = renderer.get()) r->setEnabled(false);
  }
}

void CarBreakable::ShowModel(Transform* model) {
  if (model == nullptr) return;
  model->setParent(&transform());
  model->setPositionAndRotation(transform().position(), transform().rotation());
  SwitchOn(*model);
}

bool CarBreakable::HasHitAndWreckEffects() const { return PrespawnedCollisionObjects.size() >= 2; }

Transform* CarBreakable::EffectAt(std::size_t index) const {
  return index < PrespawnedCollisionObjects.size() ? PrespawnedCollisionObjects[index].get() : nullptr;
}

}  // namespace dogsim
