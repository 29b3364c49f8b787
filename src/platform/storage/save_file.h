#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/storage/memory_store.h"
#include "platform/storage/save_key_rule.h"

namespace dogsim {

using SavedValues = KeyValueStore::Values;

/// What reading a save file gave: every value, or why the file was refused.
struct SaveFileReading {
  SavedValues values;
  std::string refusal;

  bool accepted() const { return refusal.empty(); }
};

/// The save file that moves progress between devices: a JSON document
/// naming its format and version, and every stored key with its type and
/// value. A file is read whole and checked against the game's catalogue of
/// keys before anything of it is used, so a file is taken entirely or not
/// at all.
class SaveFile {
 public:
  static constexpr std::string_view kFormat = "dogsim-save";
  static constexpr int kVersion = 1;
  /// Far above any real save; a bigger file is refused unread.
  static constexpr std::size_t kMaxBytes = std::size_t{16} * 1024 * 1024;
  static constexpr std::size_t kMaxKeyBytes = 128;

  /// The file's text; texts must be UTF-8, or the refusal names the key.
  struct Writing {
    std::string text;
    std::string refusal;
  };
  static Writing write(const SavedValues& values);
  static SaveFileReading read(std::string_view text, std::span<const SaveKeyRule> catalogue);
  /// Why the key or its value has no place in a save; empty when it has.
  static std::string problemWith(std::string_view key, const MemoryStore::Value& value,
                                 std::span<const SaveKeyRule> catalogue);
  /// The values whose keys the catalogue has; a warning names the others.
  static SavedValues catalogued(const SavedValues& values, std::span<const SaveKeyRule> catalogue);
  /// The rule for the key, or null when the catalogue has none.
  static const SaveKeyRule* ruleFor(std::string_view key, std::span<const SaveKeyRule> catalogue);
};

}  // namespace dogsim
