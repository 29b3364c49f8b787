#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace dogsim {
namespace {

constexpr float kStep = 0.02f;
constexpr int kStepsPerSecond = 50;
constexpr float kSpacing = 3.0f;
constexpr float kCapsuleRadius = 0.3f;
constexpr float kCapsuleCylinder = 0.6f;
constexpr float kDropHeight = 1.0f;
// The materials and damping the engine gives its default colliders and bodies.
constexpr float kFriction = 0.6f;
constexpr float kAngularDrag = 0.05f;

EngineOptions quietOptions() {
  EngineOptions options;
  options.echoLog = false;
  return options;
}

/// Where capsule i of n starts: a square grid, its bottom the drop height above the floor.
btVector3 gridPoint(int i, int n) {
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  float offset = static_cast<float>(side - 1) * kSpacing * 0.5f;
  return {static_cast<float>(i % side) * kSpacing - offset,
          kDropHeight + kCapsuleRadius + kCapsuleCylinder * 0.5f,
          static_cast<float>(i / side) * kSpacing - offset};
}

/// The same scene built on Bullet alone, set up as the engine sets up its world.
class BareBulletScene {
 public:
  explicit BareBulletScene(int count)
      : dispatcher_(&configuration_),
        world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
        floorShape_(btVector3(100.0f, 0.5f, 100.0f)),
        capsuleShape_(kCapsuleRadius, kCapsuleCylinder) {
    world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    world_.setForceUpdateAllAabbs(false);
    floor_.setCollisionShape(&floorShape_);
    floor_.setFriction(kFriction);
    floor_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 0.0f)));
    world_.addCollisionObject(&floor_);
    btVector3 inertia;
    capsuleShape_.calculateLocalInertia(1.0f, inertia);
    for (int i = 0; i < count; ++i) {
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &capsuleShape_, inertia);
      info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), gridPoint(i, count));
      auto body = std::make_unique<btRigidBody>(info);
      body->setSleepingThresholds(0.1f, 0.1f);
      body->setFriction(kFriction);
      body->setDamping(0.0f, 1.0f - std::pow(1.0f - kAngularDrag * kStep, 1.0f / kStep));
      world_.addRigidBody(body.get());
      bodies_.push_back(std::move(body));
    }
  }
  ~BareBulletScene() {
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
    world_.removeCollisionObject(&floor_);
  }
  BareBulletScene(const BareBulletScene&) = delete;
  BareBulletScene& operator=(const BareBulletScene&) = delete;

  void wake() {
    for (auto& body : bodies_) body->activate(true);
  }
  void step() { world_.stepSimulation(kStep, 0, kStep); }

 private:
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btBoxShape floorShape_;
  btCapsuleShape capsuleShape_;
  btCollisionObject floor_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

std::vector<Rigidbody*> buildEngineScene(int count) {
  GameObject* floor = GameObject::create("Floor");
  floor->transform().setPosition({0.0f, -0.5f, 0.0f});
  floor->addComponent<BoxCollider>()->setSize({200.0f, 1.0f, 200.0f});
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < count; ++i) {
    btVector3 p = gridPoint(i, count);
    GameObject* dog = GameObject::create("Dog");
    dog->transform().setPosition({p.x(), p.y(), p.z()});
    auto* capsule = dog->addComponent<CapsuleCollider>();
    capsule->setRadius(kCapsuleRadius);
    capsule->setHeight(kCapsuleCylinder + 2.0f * kCapsuleRadius);
    bodies.push_back(dog->addComponent<Rigidbody>());
  }
  return bodies;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// rigid N: one simulated second (50 steps) of capsules dropped onto a floor,
// never asleep, through the engine (transform sync, Bullet, write-back,
// contact notices) beside the same scene stepped in Bullet directly. The
// time is the engine's, in milliseconds per simulated second.
void BM_Rigid(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine engine(quietOptions());
  std::vector<Rigidbody*> bodies = buildEngineScene(count);
  PhysicsWorld& world = engine.module<PhysicsWorld>();
  BareBulletScene bare(count);
  double engineSeconds = 0.0;
  double bulletSeconds = 0.0;
  for (auto _ : state) {
    double iteration = 0.0;
    for (int i = 0; i < kStepsPerSecond; ++i) {
      for (Rigidbody* body : bodies) body->wakeUp();
      bare.wake();
      auto t0 = std::chrono::steady_clock::now();
      world.fixedStep(kStep);
      auto t1 = std::chrono::steady_clock::now();
      bare.step();
      auto t2 = std::chrono::steady_clock::now();
      iteration += seconds(t1 - t0);
      bulletSeconds += seconds(t2 - t1);
    }
    engineSeconds += iteration;
    state.SetIterationTime(iteration);
  }
  state.counters["bullet_ms"] =
      benchmark::Counter(bulletSeconds * 1e3 / static_cast<double>(state.iterations()));
  state.counters["engine_over_bullet"] = benchmark::Counter(engineSeconds / bulletSeconds);
}
BENCHMARK(BM_Rigid)->Arg(50)->Arg(200)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// A downward ground ray among many bodies, as the dog and the animals cast them.
void BM_PhysicsGroundRay(benchmark::State& state) {
  Engine engine(quietOptions());
  buildEngineScene(static_cast<int>(state.range(0)));
  engine.module<PhysicsWorld>().fixedStep(kStep);
  float x = 0.0f;
  for (auto _ : state) {
    x = x > 10.0f ? -10.0f : x + 0.37f;
    benchmark::DoNotOptimize(Physics::raycast({x, 5.0f, 0.3f}, Vector3::down(), 20.0f, Physics::mask(1)));
  }
}
BENCHMARK(BM_PhysicsGroundRay)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dogsim
