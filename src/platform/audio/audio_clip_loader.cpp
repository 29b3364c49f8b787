#include "platform/audio/audio_clip_loader.h"

#include "platform/engine/log.h"
#include "platform/media/asset_files.h"
#include "platform/media/sound_decoder.h"

namespace dogsim {

std::shared_ptr<AudioClip> AudioClipLoader::load(const std::filesystem::path& path) {
  const std::optional<SoundData> sound = SoundDecoder::readFile(path);
  std::shared_ptr<AudioClip> clip = sound ? fromSound(*sound) : nullptr;
  if (!clip) Log::warning("AudioClip not loaded from " + path.string() + ": no usable sound in the file");
  return clip;
}

std::shared_ptr<AudioClip> AudioClipLoader::loadAsset(std::string_view relativePath) {
  return load(AssetFiles::path(relativePath));
}

std::shared_ptr<AudioClip> AudioClipLoader::fromSound(const SoundData& sound) {
  if (sound.empty()) return nullptr;
  return AudioClip::fromSamples(sound.name, sound.samples, sound.channels, sound.sampleRate);
}

}  // namespace dogsim
