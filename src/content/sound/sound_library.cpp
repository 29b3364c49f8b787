/*
 * Fills the resource store with the game's audio from two tables, one pairing screen names with
 * music files, the other pairing interface sounds with theirs. registerSoundLibrary walks both and
 * turns each row's key into a resource path. Interface sounds are loaded during that call, while a
 * music row leaves behind only a loader.
 */
#include "content/sound/sound_library.h"

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_loader.h"
#include "platform/engine/resources.h"
#include "screens/audio_manager.h"

namespace dogsim {
namespace {

struct MusicFile {
  const char* screen;
  const char* file;
};

constexpr MusicFile kMusic[] = {{"Home", "music/home.ogg"},
                                {"Select", "music/select.ogg"},
                                {"Town", "music/town.ogg"},
                                {"Lakeside", "music/lakeside.ogg"},
                                {"SnowValley", "music/snow_valley.ogg"},
                                {"Scene6", "music/scene6.ogg"}};

struct UiSoundFile {
  UiSound sound;
  const char* file;
};

constexpr UiSoundFile kUiSounds[] = {{UiSound::Click, "sounds/ui_click.wav"},
                                     {UiSound::Coin, "sounds/ui_coin.wav"},
                                     {UiSound::Unlock, "sounds/ui_unlock.wav"},
                                     {UiSound::Denied, "sounds/ui_denied.wav"},
                                     {UiSound::PanelOpen, "sounds/ui_panel_open.wav"}};

// Loads at registration, so the clip is ready before the first press. A null clip is skipped and
// its path stays unregistered.
void add(Resources& resources, std::string_view path, const char* file) {
  if (std::shared_ptr<AudioClip> clip = AudioClipLoader::loadAsset(file)) {
    resources.add<AudioClip>(std::string(path), std::move(clip));
  }
}

/// A loop of half a minute or more takes a while to decode: only the music a screen plays is.
void addMusic(Resources& resources, std::string_view path, const char* file) {
  // The loader can run after this call has returned, yet it keeps only the bare file pointer. That
  // holds because the names are string literals, which live for the whole run.
  resources.addLazy<AudioClip>(std::string(path), [file] { return AudioClipLoader::loadAsset(file); });
}

}  // namespace

void registerSoundLibrary(Resources& resources) {
  for (const MusicFile& music : kMusic) addMusic(resources, MusicPath(music.screen), music.file);
  for (const UiSoundFile& ui : kUiSounds) add(resources, UiSoundPath(ui.sound), ui.file);
}

}  // namespace dogsim
