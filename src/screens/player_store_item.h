#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class Button;
class Image;
class Text;

/// One dog's card in the dog store: buy it when locked, choose it when
/// owned, marked when chosen. Cards are siblings named "Item" + dog index.
class PlayerStoreItem : public Behaviour {
 public:
  Ref<Button> SelectBtn;
  Ref<Button> UnlockBtn;
  Ref<Image> SelectSprite;
  Ref<Image> lockSprite;
  Ref<Text> priceText;
  int dogId = 0;
  int dogCoins = 500;

  static constexpr int Locked = 0;
  static constexpr int Owned = 1;
  static constexpr int Chosen = 2;

  void OnEnable() override;

  void UpdataUIState();
  void UnlockPlayer();
  void SelectPlayer();

  static std::string CardName(int dogId) { return "Item" + std::to_string(dogId); }

 private:
  void ShowState(bool select, bool unlock, bool chosenMark, bool lockMark);
  /// Puts the dog chosen before a trial back as the played dog and ends the trial.
  static void EndTrial();
  void LowerPreviousChoice();
  void RefreshSibling(int otherDogId);
};

}  // namespace dogsim
