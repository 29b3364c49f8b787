/*
 * Starts the game directly in one map at a time and checks that the background source holds that
 * map's clip, loops it and has really sent it to the audio output. A recording output takes the
 * place of the engine's own, so what was played can be asked afterwards.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/headless_app.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "screens/audio_manager.h"
#include "support/recording_audio_output.h"
#include "support/temp_dir.h"

namespace dogsim {
namespace {

class MapMusicFlow : public ::testing::TestWithParam<const char*> {};

TEST_P(MapMusicFlow, EachMapPlaysItsOwnMusicOnALoop) {
  test::TempDir dir;
  AppOptions options;
  options.headless = true;
  options.dataDir = dir.path();
  options.scene = GetParam();
  auto engine = createGameEngine(options, true);
  auto output = std::make_unique<test::RecordingAudioOutput>();
  // The reference is taken before the pointer is moved away. Moving a unique_ptr leaves the object
  // where it is, so the reference holds while the audio system keeps the output.
  const test::RecordingAudioOutput& heard = *output;
  // Put in before the first frames run, so that it hears the music start.
  engine->module<AudioSystem>().setOutput(std::move(output));
  engine->runFrames(5);
  ASSERT_EQ(SceneManager::activeSceneName(), GetParam());
  const std::shared_ptr<AudioClip> music = engine->resources().find<AudioClip>(MusicPath(GetParam()));
  ASSERT_NE(music, nullptr);
  ASSERT_NE(AudioManager::main.get(), nullptr);
  const AudioSource& source = *AudioManager::main->backgroundSource;
  EXPECT_EQ(source.clip, music);
  EXPECT_TRUE(source.loop);
  EXPECT_TRUE(heard.heard(music.get()));
}

INSTANTIATE_TEST_SUITE_P(EachMap, MapMusicFlow, ::testing::Values("Town", "Lakeside", "SnowValley", "Scene6"),
                         [](const auto& run) { return std::string(run.param); });

}  // namespace
}  // namespace dogsim
