/*
 * Checks how the sound player plays named sounds and clips, survives a scene change and answers
 * button presses. Spawn builds a player with three sources as its children and silent clips, so
 * the tests need no sound files. They act on the player or on a button, run frames where something
 * has to start or go, and then look at the sources and the log.
 */
#include "screens/audio_manager.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/button.h"
#include "screens/button_sound.h"
#include "support/test_engine.h"

namespace dogsim::test {
namespace {

// Each sample is 0, so only the length matters: it decides how long a source goes on reporting
// that it plays.
std::shared_ptr<AudioClip> Silence(const char* name, float seconds) {
  return AudioClip::generate(name, seconds, 1, 8000, [](int) { return 0.0f; });
}

AudioSource& Source(GameObject& parent, const char* name) {
  auto* source = GameObject::create(name, &parent.transform())->addComponent<AudioSource>();
  // Off, so that a source found playing was started by the player and not by its own creation.
  source->playOnAwake = false;
  return *source;
}

class SoundPlayer : public ::testing::Test {
 protected:
  AudioManager& Spawn(const char* name = "AudioManager") {
    GameObject* object = GameObject::create(name);
    auto* player = object->addComponent<AudioManager>();
    player->backgroundSource = &Source(*object, "Music");
    player->uiSource = &Source(*object, "Sound");
    player->buttonSource = &Source(*object, "Button");
    player->buttonSource->clip = Silence("Click", 0.1f);
    player->levelUpClip = Silence("LevelUp", 1.0f);
    player->coinsClip = Silence("Gold", 0.5f);
    return *player;
  }
  TestEngine t;
};

TEST_F(SoundPlayer, NamedSoundsPlayOverTheClipWithoutReplacingIt) {
  AudioManager& player = Spawn();
  auto step = Silence("Step", 2.0f);
  player.PlaySound(step);
  // The overload by name plays on the same source, yet the source's clip has to remain the step
  // sound. A name the player does not know is only logged.
  player.PlaySound("LevelUp");
  EXPECT_EQ(player.uiSource->clip, step);
  EXPECT_TRUE(player.uiSource->isPlaying());
  player.PlaySound("Jump");
  EXPECT_TRUE(t.log().contains("No This AudioClip"));
}

TEST_F(SoundPlayer, TheFirstPlayerAndItsMusicOutliveTheScene) {
  t.engine().scenes().registerScene("Next", [](Scene&) {});
  AudioManager& first = Spawn("First");
  // Thirty seconds is far longer than the test runs, so the music cannot stop just by reaching its
  // end.
  first.PlayBackGroundMusic(Silence("Tune", 30.0f));
  Spawn("Second");
  t.frames(1);
  SceneManager::LoadScene("Next");
  t.frames(2);
  ASSERT_EQ(AudioManager::main.get(), &first);
  EXPECT_TRUE(first.backgroundSource->isPlaying());
  EXPECT_EQ(GameObject::find("Second"), nullptr);
  first.SetMusicMute(true);
  EXPECT_TRUE(first.backgroundSource->mute);
}

TEST_F(SoundPlayer, AButtonWithAButtonSoundClicks) {
  AudioManager& player = Spawn();
  GameObject* object = GameObject::create("Button");
  auto* button = object->addComponent<Button>();
  object->addComponent<ButtonSound>();
  // Gives the new components a frame to start before the press, since the click depends on
  // ButtonSound being set up.
  t.frames(1);
  button->press();
  EXPECT_TRUE(player.buttonSource->isPlaying());
}

}  // namespace
}  // namespace dogsim::test
