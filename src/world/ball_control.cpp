/*
 * Turns physics callbacks into one verdict per throw and reports it through static events shared
 * by all balls. SetThrown arms the checks for rest and for falling past the ring; trigger and
 * collision callbacks collect flags until SetGoaled or SetFailed fixes the result. The next Update
 * clears the flags.
 */
#include "world/ball_control.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/run_statics.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace dogsim {

Event<> BallControl::OnThrow;
Event<bool> BallControl::OnGoal;
Event<> BallControl::OnFail;

namespace {

// Static events would keep their listeners beyond the objects that added them, so all three are
// cleared here.
const RunStaticsRegistrar kResetEvents{[] {
  BallControl::OnThrow.clear();
  BallControl::OnGoal.clear();
  BallControl::OnFail.clear();
}};

constexpr float kNetDampingPerSpeed = 0.5f;
constexpr float kBelowRing = 2.0f;
constexpr float kRisingSpeed = 3.0f;

}  // namespace

void BallControl::Awake() {
  audioSource = getComponent<AudioSource>();
  thisRigidbody = getComponent<Rigidbody>();
}

void BallControl::Update() {
  // Resetting comes before the sleep check: a ball judged below keeps its flags until the next
  // Update, and a reset ball is no longer thrown and cannot fail for lying still.
  if (goaled || failed) ResetBall();
  const Rigidbody* body = thisRigidbody.get();
  if (body != nullptr && thrown && !failed && body->isSleeping()) SetFailed();
}

void BallControl::ResetBall() {
  failed = false;
  goaled = false;
  thrown = false;
  floored = false;
  passed1 = false;
  passed2 = false;
  clear = true;
}

void BallControl::OnTriggerEnter(Collider& other) {
  const std::string& name = other.gameObject().name();
  if (name == "RingTrigger") {
    // The ring counts only before the net, so reaching it after the net earns no pass.
    if (!passed2) passed1 = true;
  } else if (name == "NetTrigger") {
    passed2 = true;
    Rigidbody* body = thisRigidbody.get();
    if (!passed1) {
      SetFailed();
    } else if (body != nullptr) {
      // The net slows the ball as it drops through.
      body->setDrag(body->velocity().magnitude() * kNetDampingPerSpeed);
    }
  } else if (other.gameObject().compareTag("deadZone")) {
    SetFailed();
  }
}

void BallControl::OnTriggerExit(Collider& other) {
  if (other.gameObject().name() != "NetTrigger") return;
  // Drag is removed on leaving the net whatever the verdict, or it would slow the next throw.
  if (Rigidbody* body = thisRigidbody.get()) body->setDrag(0.0f);
  if (passed1) SetGoaled();
}

void BallControl::OnTriggerStay(Collider& other) {
  if (other.gameObject().name() != "PlayZone" || !thrown || goaled) return;
  if (FellPastTheRing()) SetFailed();
}

bool BallControl::FellPastTheRing() const {
  const GameObject* hoop = ring.get();
  const Rigidbody* body = thisRigidbody.get();
  if (hoop == nullptr || body == nullptr || passed2) return false;
  // Being over 2 below the ring is a miss unless the ball still rises at 3 or more. With the ring
  // at 3, a ball at 0.8 rising at 5 plays on; at 1 it has missed.
  return transform().position().y < hoop->transform().position().y - kBelowRing &&
         body->velocity().y < kRisingSpeed;
}

void BallControl::OnCollisionEnter(const Collision& collision) {
  const Collider* contact = collision.collider.get();
  if (contact == nullptr) return;
  const GameObject& other = contact->gameObject();
  if (other.compareTag("ring")) {
    clear = false;
  } else if (other.compareTag("floor")) {
    // The first floor contact is only noted; the second is the miss.
    if (floored) {
      SetFailed();
    } else {
      floored = true;
    }
  }
}

void BallControl::SetThrown() {
  thrown = true;
  OnThrow.raise();
  PlayWhoosh();
}

void BallControl::SetGoaled() {
  if (goaled || failed) return;
  // The flag is set before the event, so a listener that calls back into either setter cannot
  // cause a second verdict.
  goaled = true;
  OnGoal.raise(clear);
}

void BallControl::SetFailed() {
  if (failed || goaled) return;
  failed = true;
  OnFail.raise();
}

void BallControl::PlayWhoosh() {
  AudioSource* source = audioSource.get();
  if (source == nullptr || whoosh.empty()) return;
  source->playOneShot(whoosh[static_cast<std::size_t>(Random::range(0, static_cast<int>(whoosh.size())))],
                      1.0f);
}

}  // namespace dogsim
