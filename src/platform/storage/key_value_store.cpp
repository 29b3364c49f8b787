/*
 * Holds what stores share: the test that keeps NaN and infinities out, and a text read that works
 * on the map from values() and fills the caller's string.
 */
#include "platform/storage/key_value_store.h"

#include <cmath>

#include "platform/engine/log.h"

namespace dogsim {

bool KeyValueStore::acceptsFloat(std::string_view key, float value) {
  if (std::isfinite(value)) return true;
  Log::warning("Saved state: refused to store " + std::to_string(value) + " under '" + std::string(key) +
               "', which is not a finite number; the key keeps its value.");
  return false;
}

void KeyValueStore::readString(std::string_view key, std::string_view defaultValue, std::string& out) const {
  const Values& held = values();
  const auto it = held.find(key);
  // Null for an absent key and for an int or float alike, so both end in the default.
  const std::string* text = it != held.end() ? std::get_if<std::string>(&it->second) : nullptr;
  if (text != nullptr) {
    out.assign(*text);
  } else {
    out.assign(defaultValue);
  }
}

}  // namespace dogsim
