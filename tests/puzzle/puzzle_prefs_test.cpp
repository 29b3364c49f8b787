/*
 * Checks how stored puzzle settings are taken in: the picture name and the two volumes. Values are
 * written to PlayerPrefs first, then read back through PuzzlePrefs or, once the PuzzleGame scene
 * is open, through the log and the sound player. A name that is not shipped falls back to the
 * first picture, and a volume out of range to the nearer end of 0 to 1. One more test covers the
 * mute switches and missing clips.
 */
#include "puzzle/puzzle_prefs.h"

#include <ostream>

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/storage/player_prefs.h"
#include "puzzle/audio_manager.h"
#include "puzzle/puzzle_fixture.h"

namespace dogsim::test {
namespace {

// Holds a name as stored and the one that should be read back. Where they differ the name was
// refused, and a log line is expected.
struct NameCase {
  const char* stored;
  const char* used;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << "'" << c.stored << "'"; }

class StoredPictureNameTest : public PuzzleTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(StoredPictureNameTest, OnlyAShippedPictureIsTakenAndAnythingElseReadsAsTheFirst) {
  PlayerPrefs::setString("PuzzleTextureName", GetParam().stored);
  EXPECT_EQ(PuzzlePrefs::TextureName(), GetParam().used);
  // The string_view makes this compare characters; two plain char pointers would be compared by
  // address.
  const bool refused = std::string_view(GetParam().stored) != GetParam().used;
  EXPECT_EQ(t.log().containsFragment("is not a shipped picture"), refused);
}

// The name becomes part of a resource path, so path-like ones are tried. "../1" and "3/" contain a
// shipped name and must still be refused, so the whole string has to match.
INSTANTIATE_TEST_SUITE_P(Names, StoredPictureNameTest,
                         ::testing::Values(NameCase{"1", "1"}, NameCase{"6", "6"}, NameCase{"7", "1"},
                                           NameCase{"", "1"}, NameCase{"../1", "1"}, NameCase{"3/", "1"},
                                           NameCase{"..", "1"}, NameCase{"/etc/passwd", "1"},
                                           NameCase{"..\\..\\2", "1"}));

// Nothing is stored here, as on a first run, and no scene is opened because the name is read
// straight from the settings.
TEST_F(PuzzleTest, AnAbsentPictureNameReadsAsTheFirst) { EXPECT_EQ(PuzzlePrefs::TextureName(), "1"); }

TEST_F(PuzzleTest, TheBoardPlaysTheFirstPictureWhenTheStoredNameIsRefused) {
  PlayerPrefs::setString("PuzzleTextureName", "../../prefs");
  open("PuzzleGame");
  EXPECT_EQ(board().cellCount(), 9);
  // Shows that the scene went on with the fallback name and not with the stored one.
  EXPECT_TRUE(t.log().contains("LinkName = 1"));
}

// Holds a stored volume and the one that should be played: 7.5 is expected to give 1, and -0.5 to
// give 0.
struct VolumeCase {
  float stored;
  float used;
};

void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.stored; }

class StoredVolumeTest : public PuzzleTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(StoredVolumeTest, TheSoundPlayerTakesTheStoredVolumesWithinZeroToOne) {
  // Stored before the scene opens, so that the sound player finds both values when it starts.
  PlayerPrefs::setFloat("PuzzleMusicVolume", GetParam().stored);
  PlayerPrefs::setFloat("PuzzleSoundVolume", GetParam().stored);
  open("PuzzleGame");
  auto* player = GameObject::findObjectOfType<puzzle::AudioManager>();
  ASSERT_NE(player, nullptr);
  EXPECT_FLOAT_EQ(player->MusicVolume, GetParam().used);
  EXPECT_FLOAT_EQ(player->SFXVolume, GetParam().used);
  // Checked apart from the fields above, since a source given the raw value would play wrongly
  // even with the fields in range.
  EXPECT_FLOAT_EQ(player->_musicPlaybackSource->volume, GetParam().used);
  EXPECT_FLOAT_EQ(player->_sfxPlaybackSource->volume, GetParam().used);
}

INSTANTIATE_TEST_SUITE_P(Volumes, StoredVolumeTest,
                         ::testing::Values(VolumeCase{0.4f, 0.4f}, VolumeCase{0.0f, 0.0f},
                                           VolumeCase{1.0f, 1.0f}, VolumeCase{7.5f, 1.0f},
                                           VolumeCase{-0.5f, 0.0f}));

TEST_F(PuzzleTest, ThePauseSwitchesMuteTheSoundPlayerWhichSkipsMissingClips) {
  open("PuzzleGame");
  auto* player = GameObject::findObjectOfType<puzzle::AudioManager>();
  ASSERT_NE(player, nullptr);
  AudioSource& music = *player->_musicPlaybackSource;
  AudioSource& effects = *player->_sfxPlaybackSource;
  EXPECT_TRUE(music.isPlaying()) << "the puzzle's music starts with the scene";
  // The two switches sit on the pause panel, so it has to be open before they can be clicked.
  ASSERT_TRUE(ui.click("PauseButton"));
  ASSERT_TRUE(ui.click("MusicToggle"));
  ASSERT_TRUE(ui.click("SoundToggle"));
  EXPECT_TRUE(music.mute);
  EXPECT_TRUE(effects.mute);
  // A second click on each must undo the first, which shows that the switches toggle and do not
  // just mute.
  ASSERT_TRUE(ui.click("MusicToggle"));
  ASSERT_TRUE(ui.click("SoundToggle"));
  EXPECT_FALSE(music.mute);
  EXPECT_FALSE(effects.mute);

  // Remembers the clip in use, because a null clip has to be ignored: the music keeps its clip and
  // plays on, and no effect starts.
  const auto playing = music.clip;
  player->PlayMusic(nullptr);
  player->PlaySFXSound(nullptr);
  EXPECT_EQ(music.clip, playing);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(effects.isPlaying());
}

}  // namespace
}  // namespace dogsim::test
