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

}  // namespace dogsim
