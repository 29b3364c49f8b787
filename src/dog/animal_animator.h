#pragma once

#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class Animator;
class Rigidbody;

/// The dog's thin wrapper over its animation controller: the movement
/// controller and the bite write parameters and read the state's tag
/// through it, and the controller's state behaviours keep a few flags here
/// (a jump under way, idle loops counted towards sleep).
class AnimalAnimator : public Behaviour {
 public:
  Ref<Rigidbody> rig;
  /// Idle loops before the dog lies down; 0 switches sleeping off.
  int GotoSleep = 0;
  Ref<Animator> animalAnim;
  bool jump = false;
  Ref<Animator> anim;
  int idInt = 0;
  int tired = 0;
  bool movementReleased = false;
  /// The dog pulls a sled, which keeps it from lying down.
  bool isMount = false;

  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetTrigger(std::string_view name);
  /// Remembers the variant and writes it to "IDInt".
  void SetIntID(int value);
  void SetJump();
  void SetSpring();
  /// The tag hash of the state that plays on layer 0; 0 without a controller.
  int AnimTag();
  int GetAnimIDIntInteger();

  bool MovementReleased() const { return movementReleased; }
  void MovementReleased(bool released) { movementReleased = released; }
  int Tired() const { return tired; }
  void Tired(int value) { tired = value; }
  int IDInt() const { return idInt; }
  /// Writes the remembered variant only; the controller keeps its own.
  void IDInt(int value) { idInt = value; }
  bool Jump() const { return jump; }
  void Jump(bool value) { jump = value; }
  Animator* Anim();

  void Awake() override;
  void Start() override;

 private:
  /// The controller parameters are written to, found on first use.
  Animator* writer();
};

}  // namespace dogsim
