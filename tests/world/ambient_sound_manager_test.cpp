#include "world/ambient_sound_manager.h"

#include <gtest/gtest.h>

#include "core/game_layers.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "world/sky_fixture.h"

namespace dogsim::test {
namespace {

class AmbientSoundManagerTest : public SkyFixture {
 protected:
  /// The ambient manager from its template, told the player, after its first frame.
  AmbientSoundManager& PlaceAmbient() {
    GameObject* object = Resources::Instantiate(Resources::Load("World/Ambient"));
    auto* ambient = object->getComponent<AmbientSoundManager>();
    ambient->player = &player->transform();
    t.frames(1);
    return *ambient;
  }

  /// A pool of water, 10 x 2 x 10 m, whose near edge is at z = 20.
  void AddPool() {
    GameObject* water = GameObject::create("Water");
    water->setLayer(GameLayers::Water);
    water->transform().setPosition({0, -1, 25});
    auto* box = water->addComponent<BoxCollider>();
    box->setSize({10, 2, 10});
    box->setIsTrigger(true);
  }

  static void ExpectLoop(const Ref<AudioSource>& source, bool playing, float volume) {
    ASSERT_TRUE(source);
    EXPECT_EQ(source->isPlaying(), playing) << source->gameObject().name();
    EXPECT_NEAR(source->volume, volume, 1e-3f) << source->gameObject().name();
    if (playing) {
      EXPECT_TRUE(source->clip && source->loop) << source->gameObject().name();
    }
  }

  GameObject* player = GameObject::create("Dog");
};

TEST_F(AmbientSoundManagerTest, BirdsSingByDayAndCricketsTakeOverAsNightFallsInACrossFade) {
  SkyManager& sky = MakeSky(19, 59, 1.0f);
  AmbientSoundManager& ambient = PlaceAmbient();
  ExpectLoop(ambient.daySource, true, ambient.dayVolume);
  ExpectLoop(ambient.nightSource, false, 0.0f);

  t.seconds(1.0f + ambient.fadeSeconds * 0.5f);  // night began half a fade ago
  EXPECT_TRUE(sky.IsNight());
  EXPECT_NEAR(ambient.nightBlend(), 0.5f, 0.05f);
  EXPECT_TRUE(ambient.daySource->isPlaying());
  EXPECT_TRUE(ambient.nightSource->isPlaying());

  t.seconds(ambient.fadeSeconds * 0.5f + 0.1f);
  ExpectLoop(ambient.daySource, false, 0.0f);
  ExpectLoop(ambient.nightSource, true, ambient.nightVolume);
}

TEST_F(AmbientSoundManagerTest, AMapOpenedAtNightStartsWithTheCrickets) {
  MakeSky(23, 0, 0.0f);
  AmbientSoundManager& ambient = PlaceAmbient();
  ExpectLoop(ambient.daySource, false, 0.0f);
  ExpectLoop(ambient.nightSource, true, ambient.nightVolume);
}

TEST_F(AmbientSoundManagerTest, WithoutASkyItIsAlwaysDay) {
  AmbientSoundManager& ambient = PlaceAmbient();
  t.seconds(2.0f);
  ExpectLoop(ambient.daySource, true, ambient.dayVolume);
  ExpectLoop(ambient.nightSource, false, 0.0f);
}

TEST_F(AmbientSoundManagerTest, TheWaterGrowsLouderAsThePlayerComesNearAndFallsSilentFarOff) {
  AddPool();
  AmbientSoundManager& ambient = PlaceAmbient();
  struct Row {
    float z;
    float nearness;
  };
  // The pool's edge is at z = 20; hearing reaches 18 m from it.
  const Row rows[] = {{-10.0f, 0.0f}, {2.0f, 0.0f}, {11.0f, 0.5f}, {20.0f, 1.0f}, {25.0f, 1.0f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.z);
    player->transform().setPosition({0, 0, row.z});
    t.frames(1);
    ExpectLoop(ambient.waterSource, row.nearness > 0.0f, ambient.waterVolume * row.nearness);
  }
}

TEST_F(AmbientSoundManagerTest, WithoutThePlayerTheWaterIsSilent) {
  AddPool();
  AmbientSoundManager& ambient = PlaceAmbient();
  player->transform().setPosition({0, 0, 20});
  t.frames(1);
  EXPECT_TRUE(ambient.waterSource->isPlaying());
  Object::Destroy(player);
  t.frames(2);
  EXPECT_LT(ambient.distanceToWater(), 0.0f);
  ExpectLoop(ambient.waterSource, false, 0.0f);
}

}  // namespace
}  // namespace dogsim::test
