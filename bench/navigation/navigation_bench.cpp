#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "platform/camera/camera.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_static.h"
#include "platform/navigation/navigation_module.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"

namespace dogsim {
namespace {

constexpr float kMapSize = 120.0f;

/// Wanders like a wild animal: a new random spot whenever the last is reached.
class Wanderer : public Behaviour {
 public:
  void Update() override {
    NavMeshAgent* agent = getComponent<NavMeshAgent>();
    if (!agent->isOnNavMesh() || agent->pathPending()) return;
    if (agent->hasPath() && agent->remainingDistance() > 2.0f) return;
    agent->setDestination({Random::range(2.0f, kMapSize - 2.0f), 0.0f, Random::range(2.0f, kMapSize - 2.0f)});
  }
};

/// A square park with a grid of rocks to walk round.
void buildPark(float size = kMapSize) {
  GameObject* ground = GameObject::create("Ground");
  NavMeshStatic* floor = ground->addComponent<NavMeshStatic>();
  floor->addBox({size * 0.5f, -0.25f, size * 0.5f}, {size, 0.5f, size});
  GameObject* rocks = GameObject::create("Rocks");
  NavMeshStatic* blocking = rocks->addComponent<NavMeshStatic>();
  blocking->walkable = false;
  for (float x = 10.0f; x < size; x += 15.0f) {
    for (float z = 10.0f; z < size; z += 15.0f) blocking->addBox({x, 1.0f, z}, {4.0f, 2.0f, 4.0f});
  }
}

void BM_AgentUpdate(benchmark::State& state) {
  EngineOptions options;
  options.echoLog = false;
  Engine engine(std::move(options));
  buildPark();
  for (int64_t i = 0; i < state.range(0); ++i) {
    GameObject* animal = GameObject::create("Animal");
    animal->transform().setPosition(
        {Random::range(2.0f, kMapSize - 2.0f), 0.0f, Random::range(2.0f, kMapSize - 2.0f)});
    animal->addComponent<NavMeshAgent>()->speed = 4.0f;
    animal->addComponent<Wanderer>();
  }
  engine.runFrames(30);
  for (auto _ : state) engine.step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AgentUpdate)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

constexpr float kWanderFloor = 200.0f;
constexpr float kWanderSpeed = 5.0f;
constexpr float kArrivalDistance = 2.0f;
constexpr float kFrameSeconds = 0.02f;
constexpr int kFramesPerSecond = 50;
constexpr std::uint32_t kWanderSeed = 19;

Vector3 randomFloorPoint() {
  return {Random::range(2.0f, kWanderFloor - 2.0f), 0.0f, Random::range(2.0f, kWanderFloor - 2.0f)};
}

/// Walks to a random point of the open floor, and on arrival to another.
class FloorWanderer : public Behaviour {
 public:
  /// Destinations reached by every wanderer.
  static inline std::int64_t arrivals = 0;

  void Start() override { agent_ = getComponent<NavMeshAgent>(); }
  void Update() override {
    if (!agent_->isOnNavMesh() || agent_->pathPending()) return;
    if (agent_->hasPath() && agent_->remainingDistance() > kArrivalDistance) return;
    if (agent_->hasPath()) ++arrivals;
    agent_->setDestination(randomFloorPoint());
  }

 private:
  NavMeshAgent* agent_ = nullptr;
};

void buildWanderers(int count) {
  // The view over the middle of the floor, as a camera behind the dog would be.
  GameObject* camera = GameObject::create("Main Camera");
  camera->setTag(Camera::kMainCameraTag);
  camera->addComponent<Camera>();
  camera->transform().setPosition({kWanderFloor * 0.5f, 12.0f, kWanderFloor * 0.5f - 10.0f});
  GameObject* ground = GameObject::create("Ground");
  ground->addComponent<NavMeshStatic>()->addBox({kWanderFloor * 0.5f, -0.25f, kWanderFloor * 0.5f},
                                                {kWanderFloor, 0.5f, kWanderFloor});
  for (int i = 0; i < count; ++i) {
    GameObject* animal = GameObject::create("Animal");
    animal->transform().setPosition(randomFloorPoint());
    auto* capsule = animal->addComponent<CapsuleCollider>();
    capsule->setRadius(0.5f);
    capsule->setHeight(2.0f);
    capsule->setCenter({0.0f, 1.0f, 0.0f});
    animal->addComponent<Rigidbody>()->setIsKinematic(true);
    animal->addComponent<NavMeshAgent>()->speed = kWanderSpeed;
    animal->addComponent<FloorWanderer>();
  }
}

/// The same wandering on Detour's crowd alone, on the mesh the engine baked,
/// with the agent settings the engine gives its agents.
class BareCrowd {
 public:
  BareCrowd(dtNavMesh& mesh, int count, std::uint32_t seed) : crowd_(dtAllocCrowd()), random_(seed) {
    crowd_->init(count, 2.0f, &mesh);
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
    dtCrowdAgentParams params{};
    params.radius = 0.5f;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = kWanderSpeed;
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    for (int i = 0; i < count; ++i) {
      float point[3];
      nearest(point);
      crowd_->addAgent(point, &params);
    }
  }
  ~BareCrowd() { dtFreeCrowd(crowd_); }
  BareCrowd(const BareCrowd&) = delete;
  BareCrowd& operator=(const BareCrowd&) = delete;

  /// Destinations reached.
  std::int64_t arrivals() const { return arrivals_; }

  void update() {
    for (int i = 0; i < crowd_->getAgentCount(); ++i) {
      const dtCrowdAgent* agent = crowd_->getAgent(i);
      if (!agent->active || agent->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
          agent->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
          agent->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
        continue;
      }
      float dx = agent->npos[0] - agent->targetPos[0];
      float dz = agent->npos[2] - agent->targetPos[2];
      if (agent->targetState == DT_CROWDAGENT_TARGET_VALID &&
          dx * dx + dz * dz > kArrivalDistance * kArrivalDistance) {
        continue;
      }
      if (agent->targetState == DT_CROWDAGENT_TARGET_VALID) ++arrivals_;
      float point[3];
      dtPolyRef ref = nearest(point);
      crowd_->requestMoveTarget(i, ref, point);
    }
    crowd_->update(kFrameSeconds, nullptr);
  }

 private:
  dtPolyRef nearest(float* point) {
    std::uniform_real_distribution<float> across(2.0f, kWanderFloor - 2.0f);
    float centre[3] = {across(random_), 0.0f, across(random_)};
    const float halfExtents[3] = {2.0f, 2.0f, 2.0f};
    dtPolyRef ref = 0;
    crowd_->getNavMeshQuery()->findNearestPoly(centre, halfExtents, crowd_->getFilter(0), &ref, point);
    return ref;
  }

  dtCrowd* crowd_;
  std::mt19937 random_;
  std::int64_t arrivals_ = 0;
};

double secondsOf(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// wander N: one simulated second (50 frames) of agents with kinematic
// capsule bodies wandering a 200 x 200 floor, through the engine, beside
// Detour's crowd doing the same alone. The time is the engine's whole
// frame, in milliseconds per simulated second.
void BM_Wander(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  EngineOptions options;
  options.echoLog = false;
  Engine engine(std::move(options));
  Random::initState(kWanderSeed);
  buildWanderers(count);
  engine.runFrames(2, kFrameSeconds);
  BareCrowd bare(*engine.module<NavigationModule>().mesh().navMesh(), count, kWanderSeed);
  FloorWanderer::arrivals = 0;
  double engineSeconds = 0.0;
  double crowdSeconds = 0.0;
  for (auto _ : state) {
    double iteration = 0.0;
    for (int i = 0; i < kFramesPerSecond; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      engine.step(kFrameSeconds);
      auto t1 = std::chrono::steady_clock::now();
      bare.update();
      auto t2 = std::chrono::steady_clock::now();
      iteration += secondsOf(t1 - t0);
      crowdSeconds += secondsOf(t2 - t1);
    }
    engineSeconds += iteration;
    state.SetIterationTime(iteration);
  }
  state.counters["detour_ms"] =
      benchmark::Counter(crowdSeconds * 1e3 / static_cast<double>(state.iterations()));
  state.counters["engine_over_detour"] = benchmark::Counter(engineSeconds / crowdSeconds);
  // Destinations reached per simulated second: the engine's cheaper steering
  // far off must not cost the walkers their arrivals.
  const double simulatedSeconds = static_cast<double>(state.iterations());
  state.counters["arrivals"] =
      benchmark::Counter(static_cast<double>(FloorWanderer::arrivals) / simulatedSeconds);
  state.counters["detour_arrivals"] =
      benchmark::Counter(static_cast<double>(bare.arrivals()) / simulatedSeconds);
}
BENCHMARK(BM_Wander)->Arg(50)->Arg(200)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BakePark(benchmark::State& state) {
  EngineOptions options;
  options.echoLog = false;
  Engine engine(std::move(options));
  buildPark(static_cast<float>(state.range(0)));
  NavigationModule& navigation = engine.module<NavigationModule>();
  for (auto _ : state) benchmark::DoNotOptimize(navigation.bake());
}
BENCHMARK(BM_BakePark)->Arg(40)->Arg(120)->Unit(benchmark::kMillisecond);

/// Two 8 m roads crossing a map of the given size under a blocking hill:
/// most of the map has nothing to stand on.
void buildCrossroads(float size) {
  GameObject* roads = GameObject::create("Roads");
  NavMeshStatic* floor = roads->addComponent<NavMeshStatic>();
  floor->addBox({size * 0.5f, -0.25f, size * 0.5f}, {size, 0.5f, 8.0f});
  floor->addBox({size * 0.5f, -0.25f, size * 0.5f}, {8.0f, 0.5f, size});
  GameObject* hill = GameObject::create("Hill");
  NavMeshStatic* blocking = hill->addComponent<NavMeshStatic>();
  blocking->walkable = false;
  blocking->addBox({size * 0.5f, -2.0f, size * 0.5f}, {size, 1.0f, size});
}

void BM_BakeCrossroads(benchmark::State& state) {
  EngineOptions options;
  options.echoLog = false;
  Engine engine(std::move(options));
  buildCrossroads(static_cast<float>(state.range(0)));
  NavigationModule& navigation = engine.module<NavigationModule>();
  for (auto _ : state) benchmark::DoNotOptimize(navigation.bake());
}
BENCHMARK(BM_BakeCrossroads)->Arg(120)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dogsim
