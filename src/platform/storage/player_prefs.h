#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dogsim {

/// The saved-state facade that game code calls; it reaches the running
/// engine's KeyValueStore. Writes do not force the store to disk; `save`
/// does.
class PlayerPrefs {
 public:
  static std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0);
  static float getFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string getString(std::string_view key, std::string_view defaultValue = "");
  /// getString written over `out`, which keeps its storage.
  static void readString(std::string_view key, std::string_view defaultValue, std::string& out);
  static void setInt(std::string_view key, std::int32_t value);
  static void setFloat(std::string_view key, float value);
  static void setString(std::string_view key, std::string_view value);
  static bool hasKey(std::string_view key);
  static void deleteKey(std::string_view key);
  static void deleteAll();
  static void save();
};

}  // namespace dogsim
