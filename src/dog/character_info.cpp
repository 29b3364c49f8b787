/*
 * Keeps each dog's unlock as a stored 1 under a key built from its `characterId`, so changing that
 * id loses the unlock.
 */
#include "dog/character_info.h"

#include "platform/storage/player_prefs.h"

namespace dogsim {

bool CharacterInfo::IsUnlocked() const { return isFree || PlayerPrefs::getInt(unlockKey(), 0) == 1; }

void CharacterInfo::Unlock() {
  PlayerPrefs::setInt(unlockKey(), 1);
  PlayerPrefs::save();
}

int CharacterInfo::GetPrice() const { return isFree ? 0 : price; }

bool CharacterInfo::CanAfford(int playerCoins) const { return playerCoins >= GetPrice(); }

}  // namespace dogsim
