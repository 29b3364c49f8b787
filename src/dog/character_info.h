#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"

namespace dogsim {

struct Sprite;

/// The catalogue record of one dog of the home roster: its name, price and
/// how it is unlocked, on the dog's display model.
class CharacterInfo : public Component {
 public:
  std::string characterId;
  std::string characterName;
  std::string description;
  int price = 100;
  bool isFree = false;
  bool unlockByAd = false;
  int baseHealth = 100;
  float baseMoveSpeed = 5.0f;
  int baseAttack = 10;
  std::shared_ptr<Sprite> thumbnail;
  std::shared_ptr<Sprite> previewImage;

  /// Free, or unlocked and stored so.
  bool IsUnlocked() const;
  /// Stores the unlock and flushes the store.
  void Unlock();
  /// 0 for a free dog.
  int GetPrice() const;
  bool CanAfford(int playerCoins) const;

 private:
  std::string unlockKey() const { return "Character_" + characterId + "_Unlocked"; }
};

}  // namespace dogsim
