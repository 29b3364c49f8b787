/*
 * Runs the outdoor maps and the room behind the portal in the real game and checks what their
 * worlds must keep true: a walkable route, moving traffic, a floating boat, water deep enough to
 * swim in, and walls that hold the dog. Each test builds its own engine on its own folder, lets
 * some frames pass so that the scene and its physics settle, and then compares positions with the
 * map's known measures. Some runs also require an error-free log.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/headless_app.h"
#include "dog/player.h"
#include "dog/player_move_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/rigidbody.h"
#include "screens/explore_ui.h"
#include "support/temp_dir.h"
#include "world/map_list.h"
#include "world/road_traffic.h"
#include "world/ship_float_ai.h"

namespace dogsim {
namespace {

AppOptions MapOptions(const test::TempDir& dir, std::string scene, bool autoplay) {
  AppOptions o;
  o.headless = true;
  o.dataDir = dir.path();
  o.scene = std::move(scene);
  o.autoplay = autoplay;
  return o;
}

// Returns the messages themselves and not a count, so a comparison with the empty string prints
// what went wrong when it fails.
std::string ErrorLines(Engine& engine) {
  std::string errors;
  for (const LogLine& line : engine.log().lines()) {
    if (line.level == LogLevel::Error) errors += line.text + "\n";
  }
  return errors;
}

/// A map, and a place on it the dog must be able to walk to from where it starts
/// (the yard before the walk-in house, whose shut door closes the way in).
struct MapWalk {
  const char* scene;
  Vector3 reachable;
};

class OutdoorMapFlow : public ::testing::TestWithParam<MapWalk> {};

TEST_P(OutdoorMapFlow, TheScriptedDogPlaysTheMapWithoutAnError) {
  test::TempDir dir;
  auto engine = createGameEngine(MapOptions(dir, GetParam().scene, true), true);
  engine->runFrames(5);
  ASSERT_EQ(SceneManager::activeSceneName(), GetParam().scene);
  ASSERT_NE(Player::Instance.get(), nullptr);
  EXPECT_NE(ExploreUI::main.get(), nullptr) << "the HUD";
  Transform& dog = Player::Instance->transform();
  const Vector3 start = dog.position();
  NavMeshPath path;
  // The call can succeed with a path that stops short of the goal, so the status is checked
  // separately for a complete one.
  ASSERT_TRUE(NavMesh::calculatePath(start, GetParam().reachable, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete)
      << "the walkable surface joins the start to the place";
  // At the headless step of 1/60 s this is 15 seconds of scripted play.
  engine->runFrames(900);
  // This is the straight distance from the start, not the length of the run: a dog that circled
  // back to within 10 units would fail.
  EXPECT_GT((dog.position() - start).magnitude(), 10.0f) << "the dog ran about";
  EXPECT_GT(dog.position().y, -3.0f) << "and stayed on the ground";
  EXPECT_EQ(ErrorLines(*engine), "");
  engine->quit();
}

INSTANTIATE_TEST_SUITE_P(EachMap, OutdoorMapFlow,
                         ::testing::Values(MapWalk{"Town", {30, 0, 24}}, MapWalk{"Lakeside", {-32, 0, -22}},
                                           MapWalk{"SnowValley", {-13, 0, 31}}),
                         [](const auto& run) { return std::string(run.param.scene); });

TEST(OutdoorMaps, EveryListedMapIsAScenePricedWithAPicture) {
  test::TempDir dir;
  auto engine = createGameEngine(MapOptions(dir, "", false), true);
  EXPECT_EQ(MapList::first().price, 0) << "the first map is free";
  for (const MapEntry& map : MapList::maps()) {
    EXPECT_TRUE(engine->scenes().hasScene(map.sceneName)) << map.sceneName;
    EXPECT_NE(Resources::LoadAsset<Sprite>(map.previewPicture), nullptr) << map.previewPicture;
    // The loop holds each entry by reference, so its address less the start of the list is its
    // index. With a copy of the entry the subtraction would mean nothing.
    EXPECT_EQ(MapList::indexOf(map.sceneName), &map - MapList::maps().data());
  }
  EXPECT_EQ(MapList::indexOf("Scene6"), -1) << "the room is reached by the portal, not chosen";
  EXPECT_TRUE(engine->scenes().hasScene("Scene6"));
  engine->quit();
}

TEST(OutdoorMaps, TheTownsTrafficDrivesRoundTheRingRoad) {
  test::TempDir dir;
  auto engine = createGameEngine(MapOptions(dir, "Town", false), true);
  engine->runFrames(5);
  auto* traffic = GameObject::findObjectOfType<RoadTraffic>();
  ASSERT_NE(traffic, nullptr);
  // An assertion that ends the test, because the loops below would pass without checking anything
  // if there were no cars.
  ASSERT_EQ(traffic->cars().size(), 3u);
  std::vector<Vector3> starts;
  // Positions are copied out here, so they stay put while the cars drive on.
  for (const RoadTraffic::Car& car : traffic->cars()) starts.push_back(car.body->transform().position());
  engine->runFrames(180);
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const Vector3 now = traffic->cars()[i].body->transform().position();
    EXPECT_GT((now - starts[i]).magnitude(), 5.0f) << "car " << i << " drove on";
    // The lane is a square with sides at x = ±42 and z = ±42, and a car need be near just one of
    // them. At (-41.5, 10) the distances are 0.5 and 32, so offLane is 0.5 and the car passes; at
    // (30, 20) they are 12 and 22, and it fails.
    const float offLane = std::min(std::abs(std::abs(now.x) - 42.0f), std::abs(std::abs(now.z) - 42.0f));
    EXPECT_LT(offLane, 1.0f) << "car " << i << " keeps to the ring's outer lane";
  }
  engine->quit();
}

TEST(OutdoorMaps, TheBoatFloatsOnTheLake) {
  test::TempDir dir;
  auto engine = createGameEngine(MapOptions(dir, "Lakeside", false), true);
  engine->runFrames(300);
  auto* boat = GameObject::findObjectOfType<ShipFloatAI>();
  ASSERT_NE(boat, nullptr);
  const Vector3 at = boat->transform().position();
  // The surface at -0.4 less the draught of 0.3 gives -0.7. The tolerance lets the boat bob
  // between -0.85 and -0.55.
  EXPECT_NEAR(at.y, -0.7f, 0.15f) << "its keel a draught of 0.3 under the lake's surface at -0.4";
  EXPECT_NEAR(at.x, 10.0f, 1.0f) << "where it was moored";
  EXPECT_NEAR(at.z, 8.0f, 1.0f);
  engine->quit();
}

TEST(OutdoorMaps, TheLakeIsDeepEnoughToSwim) {
  test::TempDir dir;
  auto engine = createGameEngine(MapOptions(dir, "Lakeside", false), true);
  engine->runFrames(5);
  // Drops the dog from just above the water, then gives it 120 frames to sink. The depth asked for
  // below, -1.5, is 1.1 under the surface.
  Player::Instance->transform().setPosition({10.0f, 0.5f, 28.0f});
  engine->runFrames(120);
  EXPECT_TRUE(Player::Instance->getComponent<PlayerMoveController>()->isSwim);
  EXPECT_LT(Player::Instance->transform().position().y, -1.5f);
  engine->quit();
}

TEST(OutdoorMaps, TheRoomBehindThePortalHoldsTheDog) {
  test::TempDir dir;
  auto engine = createGameEngine(MapOptions(dir, "Scene6", true), true);
  engine->runFrames(600);
  ASSERT_NE(Player::Instance.get(), nullptr);
  const Vector3 dog = Player::Instance->transform().position();
  // The height may differ from the floor by 1.2 either way, so both a fall through it and a climb
  // out are caught.
  EXPECT_NEAR(dog.y, 0.0f, 1.2f) << "on the floor";
  EXPECT_LT(std::abs(dog.x), 14.0f) << "inside the walls";
  EXPECT_LT(std::abs(dog.z), 10.0f) << "inside the walls";
  EXPECT_EQ(ErrorLines(*engine), "");
  engine->quit();
}

}  // namespace
}  // namespace dogsim
