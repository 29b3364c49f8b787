/*
 * Holds values in a map from key to an int, a float or a text. The typed getters share one read
 * that falls back to the caller's default, and the setters share one write that adds or replaces.
 * A key may change type: the last write decides.
 */
#include "platform/storage/memory_store.h"

namespace dogsim {

template <typename T>
T MemoryStore::read(std::string_view key, T defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // A key held under another type reads as if it were missing: an int 5 asked for as a float gives
  // the default, not 5.0.
  const T* value = std::get_if<T>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

void MemoryStore::write(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

std::int32_t MemoryStore::getInt(std::string_view key, std::int32_t defaultValue) const {
  return read<std::int32_t>(key, defaultValue);
}

float MemoryStore::getFloat(std::string_view key, float defaultValue) const {
  return read<float>(key, defaultValue);
}

std::string MemoryStore::getString(std::string_view key, std::string_view defaultValue) const {
  return read<std::string>(key, std::string(defaultValue));
}

void MemoryStore::setInt(std::string_view key, std::int32_t value) { write(key, value); }
void MemoryStore::setFloat(std::string_view key, float value) {
  // A value that is not accepted leaves the stored one as it was.
  if (acceptsFloat(key, value)) write(key, value);
}
void MemoryStore::setString(std::string_view key, std::string_view value) {
  // Rewritten in place, so a text saved again and again keeps its storage.
  auto it = values_.find(key);
  // Null when the key is missing or holds another type; write below deals with both.
  if (std::string* text = it != values_.end() ? std::get_if<std::string>(&it->second) : nullptr) {
    text->assign(value);
    return;
  }
  write(key, std::string(value));
}

bool MemoryStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryStore::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

}  // namespace dogsim
