/*
 * Checks the registered sound clips as sample data, then checks which of them are heard when the
 * game asks for them. SoundLibrary registers the clips and looks them up by path. PlayerSounds
 * builds on it with a sound player, one button and a recording output in place of a real one, so a
 * test acts, runs a frame or two and asks the output which clips reached it. The last test leaves
 * the library out to show that absent clips are tolerated.
 */
#include "content/sound/sound_library.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/sound/sound_player.h"
#include "core/player_prefs_key.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "screens/audio_manager.h"
#include "support/recording_audio_output.h"
#include "support/test_engine.h"
#include "support/ui_driver.h"

namespace dogsim::test {
namespace {

// Root mean square, the loudness of a stretch of samples: {0.3, -0.4} gives sqrt(0.25 / 2), about
// 0.35. The sum is kept in double because a whole piece of music adds up a great many small
// squares. The caller must pass a count above zero and a range that lies inside samples.
float Rms(const std::vector<float>& samples, std::size_t from, std::size_t count) {
  double sum = 0.0;
  for (std::size_t i = from; i < from + count; ++i) sum += double{samples[i]} * samples[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

class SoundLibrary : public ::testing::Test {
 protected:
  SoundLibrary() { registerSoundLibrary(t.engine().resources()); }

  std::shared_ptr<AudioClip> Clip(std::string_view path) {
    return t.engine().resources().find<AudioClip>(path);
  }

  TestEngine t;
};

TEST_F(SoundLibrary, EachScreensMusicIsALoopWhoseEndRunsIntoItsStart) {
  for (const char* screen : {"Home", "Select", "Town", "Lakeside", "SnowValley", "Scene6"}) {
    SCOPED_TRACE(screen);
    const std::shared_ptr<AudioClip> music = MusicFor(screen);
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->loaded());
    EXPECT_GE(music->length(), 30.0f);
    EXPECT_LE(music->length(), 60.0f);
    const std::vector<float>& samples = music->data();
    // Both ends lie near zero, so the jump from the last sample back to the first is too small to
    // be heard as a click.
    EXPECT_LT(std::abs(samples.front()), 0.05f);
    EXPECT_LT(std::abs(samples.back()), 0.05f);
    // No fade in or out: the music is as loud across the join as in its middle.
    const auto window = static_cast<std::size_t>(music->frequency() / 5);
    // The whole clip's loudness is the yardstick for both ends. A window is frequency / 5 samples,
    // for example 8820 at 44100 Hz, and each end must reach a quarter of the yardstick, which a
    // fade would pull it below. The 0.05 floor rejects a nearly silent clip first, since its
    // ratios would mean little.
    const float whole = Rms(samples, 0, samples.size());
    EXPECT_GT(whole, 0.05f);
    EXPECT_GT(Rms(samples, 0, window), whole * 0.25f);
    EXPECT_GT(Rms(samples, samples.size() - window, window), whole * 0.25f);
  }
}

TEST_F(SoundLibrary, InterfaceSoundsAreShortAndEndInSilence) {
  for (UiSound sound :
       {UiSound::Click, UiSound::Coin, UiSound::Unlock, UiSound::Denied, UiSound::PanelOpen}) {
    SCOPED_TRACE(std::string(UiSoundPath(sound)));
    const std::shared_ptr<AudioClip> clip = Clip(UiSoundPath(sound));
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->loaded());
    EXPECT_GT(clip->length(), 0.02f);
    EXPECT_LT(clip->length(), 1.0f);
    EXPECT_LT(std::abs(clip->data().front()), 0.05f);
    EXPECT_LT(std::abs(clip->data().back()), 0.05f);
  }
}

TEST_F(SoundLibrary, AMapPlaysTheMusicNamedAfterItsScene) {
  std::shared_ptr<AudioClip> played = Clip("unset");
  // outdoorMusic takes no argument and is called while the scene is being built, so it has to know
  // the new scene's name by then. The load happens during the next frame, hence frames(1) before
  // each check.
  t.engine().scenes().registerScene("SnowValley", [&played](Scene&) { played = outdoorMusic(); });
  t.engine().scenes().registerScene("Nowhere", [&played](Scene&) { played = outdoorMusic(); });
  SceneManager::LoadScene("SnowValley");
  t.frames(1);
  EXPECT_EQ(played, Clip("Sounds/Music/SnowValley"));
  ASSERT_NE(played, nullptr);
  SceneManager::LoadScene("Nowhere");
  t.frames(1);
  // The earlier SnowValley clip must be replaced by null; a scene without music does not keep the
  // last map's.
  EXPECT_EQ(played, nullptr);
}

/// The run's sound player over a screen with one button, heard through a
/// recording output.
class PlayerSounds : public SoundLibrary {
 protected:
  PlayerSounds() {
    auto output = std::make_unique<RecordingAudioOutput>();
    heard = output.get();
    // The audio system takes ownership of the output, so the raw pointer is taken before the move
    // and only borrows it.
    t.engine().module<AudioSystem>().setOutput(std::move(output));
    buildSoundPlayerObject();
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>();
    canvas->addComponent<CanvasScaler>();
    GameObject* object = GameObject::create("PlayBtn", &canvas->transform());
    object->addComponent<RectTransform>()->setSizeDelta({300.0f, 120.0f});
    object->addComponent<Image>();
    button = object->addComponent<Button>();
    // One frame lets the new objects start before a test presses the button or asks for a sound.
    t.frames(1);
  }

  RecordingAudioOutput* heard = nullptr;
  Button* button = nullptr;
  UiDriver ui{t.engine()};
};

TEST_F(PlayerSounds, EveryButtonPressClicksButADisabledButtonStaysSilent) {
  int presses = 0;
  button->onClick().add([&presses] { ++presses; });
  button->setInteractable(false);
  // The result is ignored because only the silence matters here; the later click is asserted,
  // which proves that the driver can reach this button.
  ui.click("PlayBtn");
  t.frames(2);
  EXPECT_FALSE(heard->heardAnything());
  button->setInteractable(true);
  ASSERT_TRUE(ui.click("PlayBtn"));
  t.frames(2);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(heard->heard(Clip("Sounds/UI/Click").get()));
}

TEST_F(PlayerSounds, InterfaceSoundsPlayOverTheMusicAndNoMusicIsSilence) {
  AudioManager& player = *AudioManager::main;
  player.PlayBackGroundMusic(MusicFor("Home"));
  PlayUiSound(UiSound::Coin);
  t.frames(2);
  EXPECT_TRUE(heard->heard(Clip("Sounds/Music/Home").get()));
  EXPECT_TRUE(heard->heard(Clip("Sounds/UI/Coin").get()));
  EXPECT_TRUE(player.backgroundSource->isPlaying());
  // No clip exists for Nowhere, so this passes null, which must stop the music already playing and
  // not leave it running.
  player.PlayBackGroundMusic(MusicFor("Nowhere"));
  t.frames(1);
  EXPECT_FALSE(player.backgroundSource->isPlaying());
}

TEST_F(PlayerSounds, CoinsComingInChimeButCoinsSpentDoNot) {
  PlayerPrefsKey::AddGameCoins(100, "Gameplay", "Pickup");
  t.frames(1);
  ASSERT_TRUE(heard->heard(Clip("Sounds/UI/Coin").get()));
  // Interface sounds last under a second, so the chime is over by now. Forgetting it afterwards
  // means that anything heard from here on comes from the spending.
  t.seconds(1.0f);
  heard->forget();
  // The balance is 300 by now, the default 200 plus 100, so this is a real spend of 40 and not one
  // cut short at zero.
  PlayerPrefsKey::AddGameCoins(-40, "Care", "Feed");
  t.frames(2);
  EXPECT_FALSE(heard->heardAnything());
}

TEST(SoundsMissing, EveryPathIsSilentWithoutAnErrorWhenNoClipIsRegistered) {
  TestEngine t;
  // Asked for before the sound player object exists, so this covers a missing player as well as a
  // missing clip.
  PlayUiSound(UiSound::Unlock);
  buildSoundPlayerObject();
  GameObject* object = GameObject::create("PlayBtn");
  auto* button = object->addComponent<Button>();
  t.frames(1);
  button->press();
  PlayUiSound(UiSound::Denied);
  AudioManager::main->PlaySound("Gold");
  AudioManager::main->PlayBackGroundMusic(MusicFor("Home"));
  t.frames(1);
  // A null clip must not take up a voice, and the log check below makes sure the audio source was
  // not asked to play one and complain.
  EXPECT_TRUE(t.engine().module<AudioSystem>().voices().empty());
  EXPECT_FALSE(t.log().containsFragment("AudioSource"));
}

}  // namespace
}  // namespace dogsim::test
