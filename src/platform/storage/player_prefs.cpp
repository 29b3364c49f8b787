/*
 * Passes each static call on to the current engine's store. Nothing is kept or checked here, so
 * missing keys, type mismatches and refused values are treated as that store treats them, and save
 * is its flush.
 */
#include "platform/storage/player_prefs.h"

#include "platform/engine/engine.h"
#include "platform/storage/key_value_store.h"

namespace dogsim {
namespace {

// Looked up anew on every call, so no reference outlives a change of engine. It relies on there
// being a current engine, even for a plain read.
KeyValueStore& store() { return Engine::current().store(); }

}  // namespace

std::int32_t PlayerPrefs::getInt(std::string_view key, std::int32_t defaultValue) {
  return store().getInt(key, defaultValue);
}
float PlayerPrefs::getFloat(std::string_view key, float defaultValue) {
  return store().getFloat(key, defaultValue);
}
std::string PlayerPrefs::getString(std::string_view key, std::string_view defaultValue) {
  return store().getString(key, defaultValue);
}
void PlayerPrefs::readString(std::string_view key, std::string_view defaultValue, std::string& out) {
  store().readString(key, defaultValue, out);
}
void PlayerPrefs::setInt(std::string_view key, std::int32_t value) { store().setInt(key, value); }
void PlayerPrefs::setFloat(std::string_view key, float value) { store().setFloat(key, value); }
void PlayerPrefs::setString(std::string_view key, std::string_view value) { store().setString(key, value); }
bool PlayerPrefs::hasKey(std::string_view key) { return store().hasKey(key); }
void PlayerPrefs::deleteKey(std::string_view key) { store().deleteKey(key); }
void PlayerPrefs::deleteAll() { store().deleteAll(); }
void PlayerPrefs::save() { store().flush(); }

}  // namespace dogsim
