/*
 * Checks how TemplatePlacer turns a Placement into a copy in the world: position, height, turn,
 * tuning and the answer to an unknown path. The ground is a function of the point, here a slope
 * whose height equals x, so a wrong height lookup shows up as a wrong y.
 */
#include "content/maps/template_placer.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "support/test_engine.h"
#include "support/vector_expect.h"

namespace dogsim::test {
namespace {

class TemplatePlacing : public ::testing::Test {
 protected:
  TemplatePlacing() {
    // The builder does nothing, so whatever the tests find on a copy was put there by the placer
    // or by tune.
    t.engine().resources().registerTemplate("World/Props/Crate", [](GameObject&) {});
  }

  TestEngine t;
  // A slope rising one metre per metre towards +X.
  TemplatePlacer placer{"Slope", [](Vector2 point) { return point.x; }};
};

TEST_F(TemplatePlacing, ACopyStandsOnTheGroundTurnedAndTuned) {
  Placement crate("World/Props/Crate", {3.0f, -2.0f}, 90.0f, 0.5f);
  crate.tune = [](GameObject& copy) { copy.setName("TunedCrate"); };
  GameObject* copy = placer.place(crate);
  ASSERT_NE(copy, nullptr);
  // The ground at x = 3 is 3 m high and the offset adds 0.5, giving 3.5; the second ground
  // coordinate, -2, becomes z.
  EXPECT_TRUE(near(copy->transform().position(), Vector3(3.0f, 3.5f, -2.0f), 1e-4f));
  EXPECT_TRUE(near(copy->transform().forward(), Vector3(1.0f, 0.0f, 0.0f), 1e-4f));
  EXPECT_EQ(copy->name(), "TunedCrate");
}

TEST_F(TemplatePlacing, AHeightFromLevelZeroIgnoresTheGround) {
  // The last argument makes -0.4 an absolute height. Measured from the ground at x = 8 it would
  // come out as 7.6.
  GameObject* copy = placer.place({"World/Props/Crate", {8.0f, 0.0f}, 0.0f, -0.4f, true});
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(copy->transform().position().y, -0.4f, 1e-4f);
}

TEST_F(TemplatePlacing, AMissingTemplateIsSkippedWithOneWarningPerPath) {
  // Two places share one missing path and a third names another, so the warning must be remembered
  // per path, not per place or per placer.
  EXPECT_EQ(placer.place({"World/Animals/Yeti", {0.0f, 0.0f}}), nullptr);
  EXPECT_EQ(placer.place({"World/Animals/Yeti", {5.0f, 5.0f}}), nullptr);
  EXPECT_EQ(placer.place({"World/Animals/Bigfoot", {5.0f, 5.0f}}), nullptr);
  EXPECT_EQ(t.log().count("Scene 'Slope': no template 'World/Animals/Yeti'; its places stay empty"), 1u);
  EXPECT_TRUE(t.log().containsFragment("'World/Animals/Bigfoot'"));
  EXPECT_NE(placer.place({"World/Props/Crate", {0.0f, 0.0f}}), nullptr) << "placing goes on after a miss";
}

}  // namespace
}  // namespace dogsim::test
