#include <memory>

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/animation/animator_pose.h"
#include "platform/camera/camera.h"
#include "platform/camera/renderer_group.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_mesh.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

/// Swings "Leg" about X and back each second, looping.
std::shared_ptr<AnimatorController> swingController() {
  auto swing = std::make_shared<AnimationClip>(AnimationClip{"Swing", 1.0f, WrapMode::Loop});
  swing->curveFor("Leg").rotation(0.0f, {-30.0f, 0.0f, 0.0f}).rotation(0.5f, {30.0f, 0.0f, 0.0f});
  auto c = std::make_shared<AnimatorController>("Swinger");
  c->addLayer("Base Layer").addState("Swing").setMotion(swing);
  return c;
}

struct Figure {
  Animator* animator;
  Transform* leg;
  MeshRenderer* paw;
};

/// A posed figure with its renderers in a group.
Figure MakeFigure(Vector3 at, AnimatorCullingMode mode) {
  GameObject* root = GameObject::create("Figure");
  root->transform().setPosition(at);
  Transform& leg = GameObject::create("Leg", &root->transform())->transform();
  GameObject* paw = GameObject::create("Paw", &leg);
  paw->transform().setLocalPosition({0.0f, -0.5f, 0.0f});
  paw->addComponent<MeshFilter>(ProceduralMesh::box({0.2f, 0.2f, 0.2f}));
  auto* renderer = paw->addComponent<MeshRenderer>();
  root->addComponent<AnimatorPose>();
  Animator* animator = root->addComponent<Animator>(swingController());
  animator->cullingMode = mode;
  root->addComponent<RendererGroup>()->fitReach(0.0f);
  return {animator, &leg, renderer};
}

TEST(AnimatorCulling, AnUnseenFigureKeepsItsPoseAndComesIntoViewPosedLikeOneAlwaysPosed) {
  test::TestEngine t;
  Transform& eye = GameObject::create("Main Camera")->transform();
  eye.gameObject().addComponent<Camera>();
  const Figure culled = MakeFigure({-1.0f, 0.0f, 10.0f}, AnimatorCullingMode::CullUpdateTransforms);
  const Figure always = MakeFigure({1.0f, 0.0f, 10.0f}, AnimatorCullingMode::AlwaysAnimate);
  t.frames(5);
  ASSERT_TRUE(culled.paw->isVisible());
  EXPECT_EQ(culled.leg->localRotation(), always.leg->localRotation());

  eye.setEulerAngles({0.0f, 180.0f, 0.0f});
  t.frames(1);
  ASSERT_FALSE(culled.paw->isVisible());
  const Quaternion held = culled.leg->localRotation();
  const Quaternion before = always.leg->localRotation();
  t.frames(12);
  EXPECT_EQ(culled.leg->localRotation(), held) << "out of view the pose is left as it was";
  EXPECT_NE(always.leg->localRotation(), before) << "the other one is posed all along";
  EXPECT_FLOAT_EQ(culled.animator->currentStateInfo().normalizedTime,
                  always.animator->currentStateInfo().normalizedTime)
      << "the states go on";

  eye.setEulerAngles(Vector3::zero());
  t.frames(1);
  EXPECT_TRUE(culled.paw->isVisible());
  EXPECT_LT(Quaternion::angle(culled.leg->localRotation(), always.leg->localRotation()), 0.01f)
      << "caught up in the frame it comes into view";
}

}  // namespace
}  // namespace dogsim
