#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/media/sound_data.h"

namespace dogsim {

/// Makes clips from sound files (WAV or Ogg Vorbis, within the decoder's
/// size and length limits) and from generated sound.
class AudioClipLoader {
 public:
  /// Null, with a log line naming the file, when it is missing or bad.
  static std::shared_ptr<AudioClip> load(const std::filesystem::path& path);
  /// A file the game ships, by its path in the asset folder (AssetFiles).
  static std::shared_ptr<AudioClip> loadAsset(std::string_view relativePath);
  /// Null for empty sound data.
  static std::shared_ptr<AudioClip> fromSound(const SoundData& sound);
};

}  // namespace dogsim
