#pragma once

#include <string>
#include <string_view>

namespace dogsim {

/// The picture puzzle's stored settings: the music and sound volumes and
/// the name of the chosen picture. Reads check what the store holds, since
/// it outlives the build that wrote it.
class PuzzlePrefs {
 public:
  PuzzlePrefs() = delete;

  static constexpr std::string_view kMusicVolumeKey = "PuzzleMusicVolume";
  static constexpr std::string_view kSoundVolumeKey = "PuzzleSoundVolume";
  static constexpr std::string_view kTextureNameKey = "PuzzleTextureName";
  static constexpr std::string_view kDefaultTextureName = "1";
  /// The resource folder the pictures are shipped in.
  static constexpr std::string_view kPictureFolder = "PuzzleTexture/";

  /// The stored volume (1 when absent) kept within 0..1.
  static float MusicVolume();
  static float SoundVolume();
  /// Stores the volume kept within 0..1.
  static void MusicVolume(float volume);
  static void SoundVolume(float volume);

  /// The stored picture name when it names a shipped picture, else "1": a
  /// name never leads outside the picture folder.
  static std::string TextureName();
  static void TextureName(std::string_view name);

  /// True when `name` is a plain name of a picture in the picture folder.
  static bool IsShippedPicture(std::string_view name);
  /// "PuzzleTexture/" followed by the name.
  static std::string PicturePath(std::string_view name);
};

}  // namespace dogsim
