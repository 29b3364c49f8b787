#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/render/material.h"

namespace dogsim {

class CoatSkin;

/// Dresses the dog's figure in the chosen dog's coat and follows later dog
/// changes; with a second model, dogs from `skin2Id` on wear that one.
///
/// The dog of an outing is the one stored when the figure was made. When
/// that dog is on trial, the trial ends as the outing starts and the stored
/// dog goes back to the one chosen before, for the next outing; the figure
/// keeps the trial dog's coat until it goes, also when it is hidden and
/// shown again.
class ChangeMaterials : public Behaviour {
 public:
  /// The coat of each dog, by dog index.
  std::vector<Material> materials;
  Ref<CoatSkin> playerSkin;
  /// First dog index that wears the second model.
  int skin2Id = 0;
  Ref<CoatSkin> playerSkin1;

  void ChangePlayer(int id);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  CoatSkin* chooseModel(int id) const;
  void onPlayerChange(int id);

  int outingDog_ = 0;
  bool trialOuting_ = false;
  Event<int>::Handle listener_ = 0;
};

}  // namespace dogsim
