#include "platform/navigation/navigation_module.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_geometry.h"
#include "platform/navigation/nav_mesh_obstacle.h"
#include "platform/navigation/nav_mesh_static.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"

namespace dogsim {

namespace {

constexpr float kTeleportDistance = 0.01f;
constexpr float kTurnThresholdRadians = 0.035f;  // about two degrees
constexpr float kTurningSpeed = 0.1f;
// Rotations this close (within about a twentieth of a degree) face the same way.
constexpr float kFacingDot = 0.9999999f;
// How far from the camera agents steer round each other finely, coarsely,
// roughly; beyond the last they only keep apart.
constexpr float kFineAvoidanceDistance = 20.0f;
constexpr float kCoarseAvoidanceDistance = 30.0f;
constexpr float kRoughAvoidanceDistance = 40.0f;
constexpr float kDistantBorderWidth = 5.0f;

/// The upright rotation that faces along `flat` (level, not zero): a turn
/// about the vertical alone, built from the half angle's cosine and sine.
Quaternion yawFacing(Vector3 flat) {
  float length = std::sqrt(flat.x * flat.x + flat.z * flat.z);
  float cosine = std::clamp(flat.z / length, -1.0f, 1.0f);
  float halfSine = std::sqrt((1.0f - cosine) * 0.5f);
  return {0.0f, flat.x < 0.0f ? -halfSine : halfSine, 0.0f, std::sqrt((1.0f + cosine) * 0.5f)};
}

float angleBetween(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 6.2831853f);
  return d > 3.14159265f ? 6.2831853f - d : d;
}

}  // namespace

NavigationModule::NavigationModule(Engine& /*engine*/) {}

NavigationModule::~NavigationModule() = default;

NavMeshGeometry NavigationModule::gatherGeometry(int layerMask) {
  NavMeshGeometry geometry;
  std::vector<Vector3> points;
  std::vector<int> triangles;
  for (Collider* collider : GameObject::findObjectsOfType<Collider>()) {
    // Bodies move and triggers are not there to stand on: neither is ground.
    if (collider->isTrigger() || collider->getComponentInParent<Rigidbody>() != nullptr) continue;
    if (!LayerMask(layerMask).contains(collider->gameObject().layer())) continue;
    points.clear();
    triangles.clear();
    collider->appendWorldTriangles(points, triangles);
    geometry.addMesh(points, triangles, collider->walkable());
  }
  for (NavMeshStatic* source : GameObject::findObjectsOfType<NavMeshStatic>()) {
    source->appendGeometry(geometry);
  }
  return geometry;
}

bool NavigationModule::bake() { return bake(gatherGeometry(settings.layerMask)); }

bool NavigationModule::bake(const NavMeshGeometry& geometry) {
  bakeDue_ = false;
  dropAgentsFromCrowd();
  for (ObstacleRecord& r : obstacles_) r.carved = false;
  crowd_.clear();
  if (!mesh_.build(geometry, settings)) return false;
  if (!crowd_.init(mesh_, settings.maxAgents)) {
    Log::warning("Navigation: the agent crowd could not be set up");
    return false;
  }
  Log::info("Navigation: baked " + std::to_string(mesh_.polygonCount()) + " polygons from " +
            std::to_string(geometry.triangleCount()) + " triangles");
  return true;
}

void NavigationModule::dropAgentsFromCrowd() {
  for (const Ref<NavMeshAgent>& ref : agents_) {
    if (NavMeshAgent* a = ref.get()) a->slot_ = -1;
  }
}

void NavigationModule::sceneUnloading(Scene& /*scene*/) {
  dropAgentsFromCrowd();
  crowd_.clear();
  mesh_.clear();
  bakeDue_ = true;
}

void NavigationModule::sceneLoaded(Scene& /*scene*/) { bakeDue_ = true; }

void NavigationModule::afterUpdate() {
  bakeIfDue();
  updateObstacles();
  prepareAgents();
  float dt = Time::deltaTime();
  crowd_.update(dt);
  moveAgents(dt);
}

void NavigationModule::bakeIfDue() {
  if (!bakeDue_) return;
  bakeDue_ = false;
  // A scene without navigation geometry (a menu) simply has no surface.
  NavMeshGeometry geometry = gatherGeometry(settings.layerMask);
  if (!geometry.empty()) bake(geometry);
}

void NavigationModule::add(NavMeshAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), Ref<NavMeshAgent>(&agent)) == agents_.end()) {
    agents_.emplace_back(&agent);
  }
  if (agent.slot_ < 0) place(agent, agent.transform().position() - Vector3::up() * agent.baseOffset);
}

void NavigationModule::remove(NavMeshAgent& agent) {
  crowd_.remove(agent.slot_);
  agent.slot_ = -1;
}

bool NavigationModule::place(NavMeshAgent& agent, Vector3 position) {
  if (!crowd_.ready()) return false;
  crowd_.remove(agent.slot_);
  agent.appliedParams_ = paramsOf(agent);
  agent.slot_ = crowd_.add(position, agent.appliedParams_);
  if (agent.slot_ < 0) return false;
  agent.placementLogged_ = false;
  agent.destinationLogged_ = false;
  Vector3 placed = crowd_.position(agent.slot_) + Vector3::up() * agent.baseOffset;
  if (agent.updatePosition) agent.transform().setPosition(placed);
  agent.lastWrittenPosition_ = agent.transform().position();
  if (agent.wantsDestination_) crowd_.requestTarget(agent.slot_, agent.destination_);
  return true;
}

bool NavigationModule::warp(NavMeshAgent& agent, Vector3 position) { return place(agent, position); }

AgentCrowd::Params NavigationModule::paramsOf(const NavMeshAgent& agent) const {
  AgentCrowd::Params p;
  p.radius = agent.radius;
  p.height = agent.height;
  p.maxSpeed = agent.stopped_ || agent.arrived_ ? 0.0f : agent.speed;
  p.acceleration = agent.acceleration;
  return p;
}

void NavigationModule::prepareAgents() {
  std::erase_if(agents_, [](const Ref<NavMeshAgent>& ref) {
    NavMeshAgent* a = ref.get();
    return a == nullptr || !a->isActiveAndEnabled();
  });
  Camera* camera = Camera::main();
  focus_ = camera != nullptr ? std::optional<Vector3>(camera->transform().position()) : std::nullopt;
  for (std::size_t i = 0; i < agents_.size(); ++i) {
    if (NavMeshAgent* a = agents_[i].get()) prepareAgent(*a);
  }
}

void NavigationModule::prepareAgent(NavMeshAgent& agent) {
  if (!crowd_.ready()) return;
  Vector3 here = agent.transform().position();
  bool movedByHand =
      agent.updatePosition && Vector3::distance(here, agent.lastWrittenPosition_) > kTeleportDistance;
  if (agent.slot_ < 0 || movedByHand || !crowd_.onMesh(agent.slot_)) {
    if (!place(agent, here - Vector3::up() * agent.baseOffset)) {
      logOffMesh(agent, here);
      return;
    }
  }
  AgentCrowd::Params params = paramsOf(agent);
  params.avoidance = avoidanceAt(here, agent.appliedParams_.avoidance);
  if (params == agent.appliedParams_) return;
  crowd_.setParams(agent.slot_, params);
  agent.appliedParams_ = params;
}

AgentCrowd::Avoidance NavigationModule::avoidanceAt(Vector3 position, AgentCrowd::Avoidance current) const {
  if (!focus_) return AgentCrowd::Avoidance::Fine;
  float distance = Vector3::distance(position, *focus_);
  // Changing to or from None hands the agent to another crowd: not back and
  // forth for one walking along the border.
  if (current == AgentCrowd::Avoidance::None && distance > kRoughAvoidanceDistance - kDistantBorderWidth) {
    return AgentCrowd::Avoidance::None;
  }
  if (distance <= kFineAvoidanceDistance) return AgentCrowd::Avoidance::Fine;
  if (distance <= kCoarseAvoidanceDistance) return AgentCrowd::Avoidance::Coarse;
  if (distance <= kRoughAvoidanceDistance) return AgentCrowd::Avoidance::Rough;
  return AgentCrowd::Avoidance::None;
}

void NavigationModule::logOffMesh(NavMeshAgent& agent, Vector3 where) {
  if (agent.placementLogged_) return;
  agent.placementLogged_ = true;
  Log::warning("NavMeshAgent on '" + agent.gameObject().name() +
               "': cannot be placed on the walkable surface near (" + std::to_string(where.x) + ", " +
               std::to_string(where.y) + ", " + std::to_string(where.z) + "): none is near, or all " +
               std::to_string(settings.maxAgents) + " agent places are taken");
}

void NavigationModule::moveAgents(float deltaSeconds) {
  for (std::size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent* a = agents_[i].get();
    if (a != nullptr && a->slot_ >= 0 && a->isActiveAndEnabled()) moveAgent(*a, deltaSeconds);
  }
}

void NavigationModule::moveAgent(NavMeshAgent& agent, float deltaSeconds) {
  // Placement and turn go to the transform together, in one hand-over.
  Transform& t = agent.transform();
  Vector3 position =
      agent.updatePosition ? crowd_.position(agent.slot_) + Vector3::up() * agent.baseOffset : t.position();
  Quaternion rotation = t.rotation();
  bool turned = false;
  Vector3 v = crowd_.velocity(agent.slot_);
  Vector3 flat{v.x, 0.0f, v.z};
  if (agent.updateRotation && flat.magnitude() > kTurningSpeed && deltaSeconds > 0.0f) {
    Quaternion facing = yawFacing(flat);
    // Walking straight on, most frames: nothing to turn.
    if (std::abs(Quaternion::dot(rotation, facing)) < kFacingDot) {
      rotation = Quaternion::rotateTowards(rotation, facing, agent.angularSpeed * deltaSeconds);
      turned = true;
    }
  }
  if (turned) {
    t.setPositionAndRotation(position, rotation);
  } else if (agent.updatePosition) {
    t.setPosition(position);
  }
  if (agent.updatePosition) agent.lastWrittenPosition_ = t.position();
  if (agent.wantsDestination_ && !agent.arrived_ && agent.stoppingDistance > 0.0f &&
      crowd_.endWithin(agent.slot_, agent.stoppingDistance)) {
    agent.arrived_ = true;
  }
}

void NavigationModule::add(NavMeshObstacle& obstacle) {
  for (const ObstacleRecord& r : obstacles_) {
    if (r.obstacle.get() == &obstacle) return;
  }
  ObstacleRecord record;
  record.obstacle = &obstacle;
  obstacles_.push_back(record);
}

void NavigationModule::updateObstacles() {
  for (ObstacleRecord& r : obstacles_) updateObstacle(r);
  std::erase_if(obstacles_, [](const ObstacleRecord& r) { return r.obstacle.get() == nullptr && !r.carved; });
  mesh_.updateObstacles();
}

void NavigationModule::updateObstacle(ObstacleRecord& record) {
  NavMeshObstacle* o = record.obstacle.get();
  bool wanted = o != nullptr && o->isActiveAndEnabled() && o->carving && mesh_.built();
  if (!wanted) {
    lift(record);
    if (o != nullptr) o->carved_ = false;
    return;
  }
  ObstacleShape shape = shapeOf(*o);
  bool moved = record.seen && hasMoved(record, shape, o->carvingMoveThreshold);
  if (!record.seen || moved) {
    record.seen = true;
    record.lastCenter = shape.center;
    record.lastHalfExtents = shape.halfExtents;
    record.lastYaw = shape.yawRadians;
    if (moved) record.lastMoveTime = Time::time();
  }
  if (o->carveOnlyStationary) {
    if (moved) lift(record);
    bool resting = Time::time() - record.lastMoveTime >= o->carvingTimeToStationary;
    if (!record.carved && resting) cut(record, *o);
  } else if (moved || !record.carved) {
    lift(record);
    cut(record, *o);
  }
  o->carved_ = record.carved;
}

NavigationModule::ObstacleShape NavigationModule::shapeOf(const NavMeshObstacle& obstacle) const {
  const Transform& t = obstacle.transform();
  Vector3 scale = t.lossyScale();
  scale = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  Vector3 right = t.rotation() * Vector3::right();
  ObstacleShape s;
  s.center = t.transformPoint(obstacle.center);
  s.yawRadians = -std::atan2(right.z, right.x);  // the tile cache turns boxes from +x towards -z
  if (obstacle.shape == NavMeshObstacleShape::Box) {
    s.halfExtents = Vector3::scale(obstacle.size * 0.5f, scale);
  } else {
    float r = obstacle.radius * std::max(scale.x, scale.z);
    s.halfExtents = {r, obstacle.height * scale.y * 0.5f, r};
  }
  return s;
}

bool NavigationModule::hasMoved(const ObstacleRecord& record, const ObstacleShape& shape,
                                float threshold) const {
  return Vector3::distance(record.lastCenter, shape.center) > threshold ||
         Vector3::distance(record.lastHalfExtents, shape.halfExtents) > threshold ||
         angleBetween(record.lastYaw, shape.yawRadians) > kTurnThresholdRadians;
}

void NavigationModule::cut(ObstacleRecord& record, const NavMeshObstacle& obstacle) {
  if (record.carved) return;
  bool added = false;
  if (obstacle.shape == NavMeshObstacleShape::Box) {
    added = mesh_.addBoxObstacle(record.lastCenter, record.lastHalfExtents, record.lastYaw, record.id);
  } else {
    Vector3 bottom = record.lastCenter - Vector3::up() * record.lastHalfExtents.y;
    added = mesh_.addCylinderObstacle(bottom, record.lastHalfExtents.x, record.lastHalfExtents.y * 2.0f,
                                      record.id);
  }
  record.carved = added;
}

void NavigationModule::lift(ObstacleRecord& record) {
  if (!record.carved) return;
  if (mesh_.removeObstacle(record.id)) record.carved = false;
}

}  // namespace dogsim
