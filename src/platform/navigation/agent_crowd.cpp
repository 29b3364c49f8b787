#include "platform/navigation/agent_crowd.h"

#include <algorithm>
#include <iterator>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "platform/navigation/tiled_nav_mesh.h"

namespace dogsim {

namespace {

constexpr int kMaxCorners = 256;
/// A target that moves less than this slides the end of the path along the
/// surface instead of planning anew (a pursuer following its prey).
constexpr float kSlideDistance = 1.0f;
constexpr float kSlideTolerance = 0.05f;
constexpr float kLargestAgentRadius = 2.0f;

Vector3 toVector(const float* v) { return {v[0], v[1], v[2]}; }

/// Length of the way from `start` through `count` corners.
float cornerDistance(const float* start, const float* corners, int count) {
  float total = 0.0f;
  const float* from = start;
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    total += dtVdist(from, &corners[i * 3]);
    from = &corners[i * 3];
  }
  return total;
}

/// The crowd's sampling settings for each avoidance quality but None, in order.
struct AvoidanceSampling {
  unsigned char divisions;
  unsigned char rings;
  unsigned char depth;
};
constexpr AvoidanceSampling kAvoidanceSampling[] = {{5, 2, 2}, {5, 1, 2}, {4, 1, 1}};

dtCrowdAgentParams crowdParams(const AgentCrowd::Params& p) {
  dtCrowdAgentParams out{};
  out.radius = std::clamp(p.radius, 0.05f, kLargestAgentRadius);
  out.height = std::max(0.1f, p.height);
  out.maxAcceleration = std::max(0.0f, p.acceleration);
  out.maxSpeed = std::max(0.0f, p.maxSpeed);
  out.pathOptimizationRange = out.radius * 30.0f;
  out.separationWeight = 2.0f;
  out.queryFilterType = 0;
  bool fine = p.avoidance == AgentCrowd::Avoidance::Fine;
  // Far off, neighbours are looked for close by only and the path's
  // topology is left to the visibility shortcut.
  out.collisionQueryRange = out.radius * (fine ? 12.0f : 6.0f);
  out.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_SEPARATION;
  if (fine) out.updateFlags |= DT_CROWD_OPTIMIZE_TOPO;
  if (p.avoidance != AgentCrowd::Avoidance::None) out.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  out.obstacleAvoidanceType =
      p.avoidance == AgentCrowd::Avoidance::None ? 0 : static_cast<unsigned char>(p.avoidance);
  return out;
}

}  // namespace

struct AgentCrowd::Impl {
  dtCrowd* crowd = nullptr;
  const dtNavMeshQuery* query = nullptr;
  dtNavMeshQuery* slideQuery = nullptr;
  float searchHalfExtents[3] = {2.0f, 2.0f, 2.0f};

  ~Impl() { dtFreeCrowd(crowd); }
  const dtCrowdAgent* agent(int slot) const {
    if (crowd == nullptr || slot < 0 || slot >= crowd->getAgentCount()) return nullptr;
    const dtCrowdAgent* a = crowd->getAgent(slot);
    return a != nullptr && a->active ? a : nullptr;
  }
  bool slideTarget(int slot, const float* point) {
    dtCrowdAgent* a = crowd->getEditableAgent(slot);
    if (a->targetState != DT_CROWDAGENT_TARGET_VALID || a->partial ||
        dtVdist(point, a->targetPos) > kSlideDistance) {
      return false;
    }
    if (!a->corridor.moveTargetPosition(point, slideQuery, crowd->getFilter(0))) return false;
    if (dtVdist2D(a->corridor.getTarget(), point) > kSlideTolerance) return false;
    dtVcopy(a->targetPos, a->corridor.getTarget());
    a->targetRef = a->corridor.getLastPoly();
    return true;
  }
  bool nearest(Vector3 p, dtPolyRef& ref, float* point) const {
    float c[3] = {p.x, p.y, p.z};
    ref = 0;
    query->findNearestPoly(c, searchHalfExtents, crowd->getFilter(0), &ref, point);
    return ref != 0;
  }
};

AgentCrowd::AgentCrowd() : impl_(std::make_unique<Impl>()) {}

AgentCrowd::~AgentCrowd() = default;

bool AgentCrowd::init(TiledNavMesh& mesh, int maxAgents) {
  clear();
  if (!mesh.built()) return false;
  impl_->crowd = dtAllocCrowd();
  if (impl_->crowd == nullptr ||
      !impl_->crowd->init(std::max(1, maxAgents), kLargestAgentRadius, mesh.navMesh())) {
    clear();
    return false;
  }
  for (std::size_t i = 0; i < std::size(kAvoidanceSampling); ++i) {
    dtObstacleAvoidanceParams avoidance = *impl_->crowd->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = kAvoidanceSampling[i].divisions;
    avoidance.adaptiveRings = kAvoidanceSampling[i].rings;
    avoidance.adaptiveDepth = kAvoidanceSampling[i].depth;
    impl_->crowd->setObstacleAvoidanceParams(static_cast<int>(i), &avoidance);
  }
  impl_->query = impl_->crowd->getNavMeshQuery();
  impl_->slideQuery = mesh.query();
  float reach = std::max(2.0f, mesh.settings().agentRadius * 4.0f);
  impl_->searchHalfExtents[0] = reach;
  impl_->searchHalfExtents[1] = std::max(2.0f, mesh.settings().agentHeight);
  impl_->searchHalfExtents[2] = reach;
  return true;
}

void AgentCrowd::clear() {
  dtFreeCrowd(impl_->crowd);
  impl_->crowd = nullptr;
  impl_->query = nullptr;
  impl_->slideQuery = nullptr;
}

bool AgentCrowd::ready() const { return impl_->crowd != nullptr; }

int AgentCrowd::add(Vector3 position, const Params& params) {
  if (impl_->crowd == nullptr) return -1;
  dtPolyRef ref = 0;
  float point[3];
  if (!impl_->nearest(position, ref, point)) return -1;
  dtCrowdAgentParams p = crowdParams(params);
  int slot = impl_->crowd->addAgent(point, &p);
  if (slot >= 0 && !onMesh(slot)) {
    impl_->crowd->removeAgent(slot);
    return -1;
  }
  return slot;
}

void AgentCrowd::remove(int slot) {
  if (impl_->agent(slot) != nullptr) impl_->crowd->removeAgent(slot);
}

void AgentCrowd::setParams(int slot, const Params& params) {
  if (impl_->agent(slot) == nullptr) return;
  dtCrowdAgentParams p = crowdParams(params);
  impl_->crowd->updateAgentParameters(slot, &p);
}

bool AgentCrowd::requestTarget(int slot, Vector3 target) {
  if (impl_->agent(slot) == nullptr) return false;
  dtPolyRef ref = 0;
  float point[3];
  if (!impl_->nearest(target, ref, point)) return false;
  if (impl_->slideTarget(slot, point)) return true;
  return impl_->crowd->requestMoveTarget(slot, ref, point);
}

void AgentCrowd::resetTarget(int slot) {
  if (impl_->agent(slot) != nullptr) impl_->crowd->resetMoveTarget(slot);
}

void AgentCrowd::update(float deltaSeconds) {
  if (impl_->crowd != nullptr && deltaSeconds > 0.0f) impl_->crowd->update(deltaSeconds, nullptr);
}

Vector3 AgentCrowd::position(int slot) const {
  const dtCrowdAgent* a = impl_->agent(slot);
  return a ? toVector(a->npos) : Vector3::zero();
}

Vector3 AgentCrowd::velocity(int slot) const {
  const dtCrowdAgent* a = impl_->agent(slot);
  return a ? toVector(a->vel) : Vector3::zero();
}

Vector3 AgentCrowd::desiredVelocity(int slot) const {
  const dtCrowdAgent* a = impl_->agent(slot);
  return a ? toVector(a->dvel) : Vector3::zero();
}

Vector3 AgentCrowd::steeringTarget(int slot) const {
  const dtCrowdAgent* a = impl_->agent(slot);
  if (a == nullptr) return Vector3::zero();
  return a->ncorners > 0 ? toVector(a->cornerVerts) : toVector(a->npos);
}

bool AgentCrowd::onMesh(int slot) const {
  const dtCrowdAgent* a = impl_->agent(slot);
  return a != nullptr && a->state != DT_CROWDAGENT_STATE_INVALID;
}

bool AgentCrowd::pathPending(int slot) const {
  const dtCrowdAgent* a = impl_->agent(slot);
  if (a == nullptr) return false;
  return a->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH || a->targetReplan;
}

bool AgentCrowd::hasPath(int slot) const {
  const dtCrowdAgent* a = impl_->agent(slot);
  return a != nullptr && a->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool AgentCrowd::pathPartial(int slot) const {
  const dtCrowdAgent* a = impl_->agent(slot);
  return a != nullptr && a->partial;
}

bool AgentCrowd::endWithin(int slot, float distance) const {
  const dtCrowdAgent* a = impl_->agent(slot);
  if (a == nullptr || a->targetState != DT_CROWDAGENT_TARGET_VALID || a->ncorners == 0) return false;
  if ((a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END) == 0) return false;
  return cornerDistance(a->npos, a->cornerVerts, a->ncorners) <= distance;
}

float AgentCrowd::remainingDistance(int slot) const {
  const dtCrowdAgent* a = impl_->agent(slot);
  if (a == nullptr || a->targetState != DT_CROWDAGENT_TARGET_VALID) return 0.0f;
  // When the end is among the corners the crowd keeps, those are the whole
  // way: no need to straighten the path again.
  if (a->ncorners > 0 && (a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END) != 0) {
    return cornerDistance(a->npos, a->cornerVerts, a->ncorners);
  }
  const dtPathCorridor& corridor = a->corridor;
  float corners[kMaxCorners * 3];
  int count = 0;
  impl_->query->findStraightPath(a->npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
                                 corners, nullptr, nullptr, &count, kMaxCorners);
  return cornerDistance(a->npos, corners, count);
}

}  // namespace dogsim
