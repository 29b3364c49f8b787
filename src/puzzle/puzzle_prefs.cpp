/*
 * Reads and writes the puzzle's settings through PlayerPrefs. Volumes are clamped both when stored
 * and when read, while the picture name is stored as given and checked against the resources on
 * reading, with a logged fallback to the default.
 */
#include "puzzle/puzzle_prefs.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/texture.h"
#include "platform/storage/player_prefs.h"

namespace dogsim {
namespace {

// NaN passes through std::clamp unchanged, so any non-finite value becomes 1 instead; 1.7 also
// gives 1 and -0.2 gives 0.
float ClampedVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f; }

float ReadVolume(std::string_view key) {
  const float stored = PlayerPrefs::getFloat(key, 1.0f);
  const float volume = ClampedVolume(stored);
  // NaN differs from every number, so a stored NaN is reported here too.
  if (volume != stored) {
    Log::warning("[Puzzle] stored " + std::string(key) + " " + std::to_string(stored) + " is outside 0..1; " +
                 std::to_string(volume) + " is used");
  }
  return volume;
}

}  // namespace

float PuzzlePrefs::MusicVolume() { return ReadVolume(kMusicVolumeKey); }

float PuzzlePrefs::SoundVolume() { return ReadVolume(kSoundVolumeKey); }

void PuzzlePrefs::MusicVolume(float volume) { PlayerPrefs::setFloat(kMusicVolumeKey, ClampedVolume(volume)); }

void PuzzlePrefs::SoundVolume(float volume) { PlayerPrefs::setFloat(kSoundVolumeKey, ClampedVolume(volume)); }

std::string PuzzlePrefs::TextureName() {
  std::string stored = PlayerPrefs::getString(kTextureNameKey, kDefaultTextureName);
  if (IsShippedPicture(stored)) return stored;
  Log::warning("[Puzzle] stored picture name '" + stored + "' is not a shipped picture; '" +
               std::string(kDefaultTextureName) + "' is used");
  return std::string(kDefaultTextureName);
}

void PuzzlePrefs::TextureName(std::string_view name) { PlayerPrefs::setString(kTextureNameKey, name); }

bool PuzzlePrefs::IsShippedPicture(std::string_view name) {
  // Separators and dot names are refused before the lookup, so neither "a/b" nor ".." is ever
  // joined to the picture folder.
  const bool plain =
      !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..";
  return plain && Resources::current().find<Texture2D>(PicturePath(name)) != nullptr;
}

std::string PuzzlePrefs::PicturePath(std::string_view name) {
  return std::string(kPictureFolder) + std::string(name);
}

}  // namespace dogsim
