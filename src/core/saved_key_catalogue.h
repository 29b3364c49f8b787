#pragma once

#include <span>

#include "platform/storage/save_key_rule.h"

namespace dogsim {

/// Every key the game stores, with its type and the values it may hold, as
/// the save file checks them: the keys of `PlayerPrefsKey` and the keys that
/// the other subsystems read and write directly.
class SavedKeyCatalogue {
 public:
  SavedKeyCatalogue() = delete;

  static std::span<const SaveKeyRule> rules();
};

}  // namespace dogsim
