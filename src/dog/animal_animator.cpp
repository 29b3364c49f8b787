/*
 * Parameter writes go through `writer()`, which looks the controller up until one is found, so
 * they don't depend on Awake having run. Reads use the reference cached in Awake and give 0
 * without it.
 */
#include "dog/animal_animator.h"

#include "platform/animation/animator.h"
#include "platform/physics/rigidbody.h"

namespace dogsim {

void AnimalAnimator::Awake() {
  rig = getComponent<Rigidbody>();
  animalAnim = getComponent<Animator>();
}

void AnimalAnimator::Start() { movementReleased = true; }

Animator* AnimalAnimator::writer() {
  if (!anim) anim = getComponent<Animator>();
  return anim.get();
}

Animator* AnimalAnimator::Anim() { return writer(); }

void AnimalAnimator::SetBool(std::string_view name, bool value) {
  if (Animator* a = writer()) a->setBool(name, value);
}

void AnimalAnimator::SetFloat(std::string_view name, float value) {
  if (Animator* a = writer()) a->setFloat(name, value);
}

void AnimalAnimator::SetTrigger(std::string_view name) {
  if (Animator* a = writer()) a->setTrigger(name);
}

// The copy in `idInt` is stored even when no controller exists, so `IDInt()` and
// `GetAnimIDIntInteger()` can differ.
void AnimalAnimator::SetIntID(int value) {
  idInt = value;
  if (Animator* a = writer()) a->setInteger("IDInt", value);
}

// The variant and "Stand" are written before the trigger, so a transition taken on "Jump" already
// sees variant 0 and "Stand" false.
void AnimalAnimator::SetJump() {
  SetIntID(0);
  SetBool("Stand", false);
  SetTrigger("Jump");
}

void AnimalAnimator::SetSpring() {
  SetIntID(0);
  SetBool("Stand", false);
  SetTrigger("Spring");
}

int AnimalAnimator::AnimTag() {
  Animator* a = animalAnim.get();
  return a != nullptr ? a->currentStateInfo(0).tagHash : 0;
}

int AnimalAnimator::GetAnimIDIntInteger() {
  Animator* a = animalAnim.get();
  return a != nullptr ? a->getInteger("IDInt") : 0;
}

}  // namespace dogsim
