/*
 * Steers agents over a navigation mesh with Detour crowds, giving callers slot numbers that stay
 * the same when an agent changes crowd. Agents that avoid others live in crowd 0, updated each
 * frame; those with avoidance None are spread over six distant crowds that take turns, one a
 * frame. A distant crowd is updated with all the time it has waited, and positions read in between
 * are carried forward along the last velocity. setParams notes a change of crowd, and update
 * carries it out right after the distant group's turn. init must succeed before agents can be
 * added, and the mesh must outlive the crowds because they work on its data.
 */
#include "platform/navigation/agent_crowd.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "platform/navigation/tiled_nav_mesh.h"

namespace dogsim {

namespace {

// Bounds the stack buffer in remainingDistance: 256 corners of three floats each.
constexpr int kMaxCorners = 256;
/// A target that moves less than this slides the end of the path along the
/// surface instead of planning anew (a pursuer following its prey).
constexpr float kSlideDistance = 1.0f;
// Sliding stops at walls, so the end may land short of the wanted point; up to this far off on the
// ground plane still counts as reached.
constexpr float kSlideTolerance = 0.05f;
// Passed to the crowds as their largest radius at init and used to clamp agent radii in
// crowdParams; the two must agree.
constexpr float kLargestAgentRadius = 2.0f;
/// Agents that only keep apart are steered in this many groups, one group a
/// frame in turn.
constexpr int kDistantGroups = 6;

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
// Row i becomes avoidance type i in a crowd, and crowdParams uses the Avoidance value itself as
// the type, so the rows must follow the enum's order.
constexpr AvoidanceSampling kAvoidanceSampling[] = {{5, 2, 2}, {5, 1, 2}, {4, 1, 1}};

// Turns the caller's settings into Detour's, pulling sizes and speeds into usable ranges. With
// Fine avoidance a radius of 0.3 looks for neighbours within 3.6 and shortens the path within 9;
// the other qualities look within 1.8.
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
  // Without the avoidance flag the type goes unused, but 0 keeps it a valid index.
  out.obstacleAvoidanceType =
      p.avoidance == AgentCrowd::Avoidance::None ? 0 : static_cast<unsigned char>(p.avoidance);
  return out;
}

}  // namespace

// Owns the crowds and the table from slots to agents. The mesh and slideQuery are borrowed, while
// query belongs to crowd 0 and goes away with it.
struct AgentCrowd::Impl {
  /// Where a slot's agent is: which crowd, and its index there.
  struct Place {
    // -1 marks the slot as free; index and agent mean something only while this is 0 or more.
    int crowd = -1;
    int index = -1;
    // The crowd keeps its agents in one array for its whole life.
    const dtCrowdAgent* agent = nullptr;
    /// The crowd it is to be handed to at the next turn of its distant group, or -1.
    int handOverTo = -1;
    dtCrowdAgentParams handOverParams{};
  };

  // Crowd 0 is steered every frame; the distant groups one frame in turn
  // each, for all the time since their last turn.
  std::array<dtCrowd*, 1 + kDistantGroups> crowds{};
  // Time since the turn of each distant group, where entry g belongs to crowd g + 1. Used both as
  // the group's next time step and to carry positions forward.
  std::array<float, kDistantGroups> unsteered{};
  // Lets handOver skip the scan over the slots when nothing is waiting. A flag left set after a
  // cancelled change costs one fruitless scan.
  std::array<bool, kDistantGroups> handOversDue{};
  int nextDistantTurn = 0;
  dtNavMesh* navMesh = nullptr;
  int capacity = 0;
  std::vector<Place> places;
  const dtNavMeshQuery* query = nullptr;
  dtNavMeshQuery* slideQuery = nullptr;
  float searchHalfExtents[3] = {2.0f, 2.0f, 2.0f};

  ~Impl() { freeCrowds(); }
  void freeCrowds() {
    for (dtCrowd*& crowd : crowds) {
      dtFreeCrowd(crowd);
      crowd = nullptr;
    }
    // The places hold pointers into the crowds just freed, so they must go too.
    places.clear();
    unsteered.fill(0.0f);
    handOversDue.fill(false);
  }
  /// The crowd at `index`, set up on first use.
  dtCrowd* crowdAt(int index) {
    // A reference into the array, so a failed set-up leaves the entry null and a later call tries
    // again.
    dtCrowd*& crowd = crowds[static_cast<std::size_t>(index)];
    if (crowd != nullptr) return crowd;
    crowd = dtAllocCrowd();
    if (crowd == nullptr) return nullptr;
    // A distant group holds only the slots of its turn: every kDistantGroups-th.
    int room = index == 0 ? capacity : (capacity + kDistantGroups - 1) / kDistantGroups;
    if (!crowd->init(room, kLargestAgentRadius, navMesh)) {
      dtFreeCrowd(crowd);
      crowd = nullptr;
      return nullptr;
    }
    for (std::size_t i = 0; i < std::size(kAvoidanceSampling); ++i) {
      // Starts from the crowd's own settings so that the fields not set here keep their values.
      dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
      avoidance.adaptiveDivs = kAvoidanceSampling[i].divisions;
      avoidance.adaptiveRings = kAvoidanceSampling[i].rings;
      avoidance.adaptiveDepth = kAvoidanceSampling[i].depth;
      crowd->setObstacleAvoidanceParams(static_cast<int>(i), &avoidance);
    }
    return crowd;
  }
  // The distant group depends on the slot alone: slot 8 goes to crowd 1 + 8 % 6 = 3. An agent
  // therefore moves between crowd 0 and one fixed group, not from group to group.
  static int crowdFor(const Params& params, int slot) {
    return params.avoidance == Avoidance::None ? 1 + slot % kDistantGroups : 0;
  }
  const Place* placeOf(int slot) const {
    // Slot numbers come from callers, so out-of-range and free ones are answered with null; the
    // public methods rely on this through agent().
    if (slot < 0 || slot >= static_cast<int>(places.size())) return nullptr;
    const Place& place = places[static_cast<std::size_t>(slot)];
    return place.crowd >= 0 ? &place : nullptr;
  }
  const dtCrowdAgent* agent(int slot) const {
    const Place* place = placeOf(slot);
    if (place == nullptr) return nullptr;
    return place->agent->active ? place->agent : nullptr;
  }
  /// Game time since the slot's agent was last steered.
  float unsteeredFor(int slot) const {
    const Place* place = placeOf(slot);
    return place == nullptr || place->crowd == 0 ? 0.0f
                                                 : unsteered[static_cast<std::size_t>(place->crowd - 1)];
  }
  // Gives the lowest free slot, growing the table up to the capacity. The slot still counts as
  // free until add fills in its place, so an add that fails needs no undoing here.
  int freeSlot() {
    for (std::size_t i = 0; i < places.size(); ++i) {
      if (places[i].crowd < 0) return static_cast<int>(i);
    }
    if (static_cast<int>(places.size()) >= capacity) return -1;
    places.emplace_back();
    return static_cast<int>(places.size()) - 1;
  }
  void move(int slot, int to, const dtCrowdAgentParams& params);
  void handOver(std::size_t group);
  // Moves the end of an existing path without a new search. It needs a complete path and a point
  // near the current target; on false, requestTarget plans a path instead. The slot must hold an
  // agent.
  bool slideTarget(int slot, const float* point) {
    const Place& place = places[static_cast<std::size_t>(slot)];
    dtCrowd& crowd = *crowds[static_cast<std::size_t>(place.crowd)];
    dtCrowdAgent* a = crowd.getEditableAgent(place.index);
    if (a->targetState != DT_CROWDAGENT_TARGET_VALID || a->partial ||
        dtVdist(point, a->targetPos) > kSlideDistance) {
      return false;
    }
    if (!a->corridor.moveTargetPosition(point, slideQuery, crowd.getFilter(0))) return false;
    if (dtVdist2D(a->corridor.getTarget(), point) > kSlideTolerance) return false;
    // The agent's target must match the corridor's new end, as the next call measures the slide
    // distance from here.
    dtVcopy(a->targetPos, a->corridor.getTarget());
    a->targetRef = a->corridor.getLastPoly();
    return true;
  }
  // Snaps a point to the mesh within searchHalfExtents. Crowd 0 must exist, since its query and
  // filter are used; `point` is to be relied on only when this returns true.
  bool nearest(Vector3 p, dtPolyRef& ref, float* point) const {
    float c[3] = {p.x, p.y, p.z};
    ref = 0;
    query->findNearestPoly(c, searchHalfExtents, crowds[0]->getFilter(0), &ref, point);
    return ref != 0;
  }
};

namespace {

/// Hands what an agent is doing over to its copy in another crowd: its
/// motion, and its path or the request for one.
void carryOver(const dtCrowdAgent& from, dtCrowd& crowd, int index) {
  // addAgent has already set the position and an empty path; what follows restores the rest.
  dtCrowdAgent& to = *crowd.getEditableAgent(index);
  dtVcopy(to.vel, from.vel);
  dtVcopy(to.dvel, from.dvel);
  to.desiredSpeed = from.desiredSpeed;
  if (from.targetState == DT_CROWDAGENT_TARGET_VALID) {
    // The path is copied rather than planned again, so the agent does not stall while a new
    // request waits.
    to.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(), from.corridor.getPathCount());
    to.targetRef = from.targetRef;
    dtVcopy(to.targetPos, from.targetPos);
    to.targetState = DT_CROWDAGENT_TARGET_VALID;
    to.targetReplan = from.targetReplan;
    to.targetReplanTime = from.targetReplanTime;
    to.partial = from.partial;
    to.ncorners = from.ncorners;
    std::copy(std::begin(from.cornerVerts), std::end(from.cornerVerts), std::begin(to.cornerVerts));
    std::copy(std::begin(from.cornerFlags), std::end(from.cornerFlags), std::begin(to.cornerFlags));
    std::copy(std::begin(from.cornerPolys), std::end(from.cornerPolys), std::begin(to.cornerPolys));
    return;
  }
  bool planning = from.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                  from.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                  from.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
  // A pending request is tied to the old crowd's path queue, so it is made afresh. In the
  // remaining target states only the motion is carried over.
  if (planning && from.targetRef != 0) crowd.requestMoveTarget(index, from.targetRef, from.targetPos);
}

}  // namespace

void AgentCrowd::Impl::handOver(std::size_t group) {
  if (!handOversDue[group]) return;
  handOversDue[group] = false;
  for (std::size_t slot = 0; slot < places.size(); ++slot) {
    Place& place = places[slot];
    if (place.handOverTo < 0 || place.crowd < 0) continue;
    // Either end of the change names the same group: for slot 8, both 0 to 3 and 3 to 0 give group
    // 2.
    int distant = (place.crowd > 0 ? place.crowd : place.handOverTo) - 1;
    if (static_cast<std::size_t>(distant) != group) continue;
    int to = place.handOverTo;
    // Cleared before the move, which may be refused; the agent then stays put until setParams asks
    // again.
    place.handOverTo = -1;
    move(static_cast<int>(slot), to, place.handOverParams);
  }
}

// Adds the agent to the new crowd before removing it from the old one, so a failure loses nothing.
// `params` may refer to the place's own handOverParams and must not be read once the place is
// overwritten.
void AgentCrowd::Impl::move(int slot, int to, const dtCrowdAgentParams& params) {
  Place& place = places[static_cast<std::size_t>(slot)];
  dtCrowd& from = *crowds[static_cast<std::size_t>(place.crowd)];
  const dtCrowdAgent& old = *from.getAgent(place.index);
  dtCrowd* target = crowdAt(to);
  int index = target != nullptr ? target->addAgent(old.npos, &params) : -1;
  // addAgent can succeed and still find no mesh under the agent; such a copy is dropped and counts
  // as a failure.
  if (index >= 0 && target->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
    target->removeAgent(index);
    index = -1;
  }
  if (index < 0) {
    // No room there: it keeps being steered where it is.
    from.updateAgentParameters(place.index, &params);
    return;
  }
  // Must come before removeAgent, because `old` refers to the entry being given up.
  carryOver(old, *target, index);
  from.removeAgent(place.index);
  // Overwriting the whole place also resets its pending hand-over.
  place = {to, index, target->getAgent(index)};
}

AgentCrowd::AgentCrowd() : impl_(std::make_unique<Impl>()) {}

// Defaulted here, where Impl is complete, so that its destructor can be called.
AgentCrowd::~AgentCrowd() = default;

// Drops any earlier crowds and agents first, even when it then fails. Distant crowds are left
// until an agent needs one.
bool AgentCrowd::init(TiledNavMesh& mesh, int maxAgents) {
  clear();
  if (!mesh.built()) return false;
  impl_->navMesh = mesh.navMesh();
  impl_->capacity = std::max(1, maxAgents);
  if (impl_->crowdAt(0) == nullptr) {
    clear();
    return false;
  }
  impl_->query = impl_->crowds[0]->getNavMeshQuery();
  // Sliding needs a query it may change, and the crowd gives out only a const one.
  impl_->slideQuery = mesh.query();
  // The sideways reach is at least 2: a mesh radius of 0.3 gives 2, one of 0.8 gives 3.2.
  float reach = std::max(2.0f, mesh.settings().agentRadius * 4.0f);
  impl_->searchHalfExtents[0] = reach;
  impl_->searchHalfExtents[1] = std::max(2.0f, mesh.settings().agentHeight);
  impl_->searchHalfExtents[2] = reach;
  return true;
}

void AgentCrowd::clear() {
  impl_->freeCrowds();
  impl_->navMesh = nullptr;
  impl_->query = nullptr;
  impl_->slideQuery = nullptr;
}

bool AgentCrowd::ready() const { return impl_->crowds[0] != nullptr; }

// Returns the new agent's slot, or -1 when there is no mesh near the position, no free slot or no
// room in the crowd.
int AgentCrowd::add(Vector3 position, const Params& params) {
  if (!ready()) return -1;
  dtPolyRef ref = 0;
  float point[3];
  if (!impl_->nearest(position, ref, point)) return -1;
  int slot = impl_->freeSlot();
  if (slot < 0) return -1;
  int crowdIndex = Impl::crowdFor(params, slot);
  dtCrowd* crowd = impl_->crowdAt(crowdIndex);
  dtCrowdAgentParams p = crowdParams(params);
  int index = crowd != nullptr ? crowd->addAgent(point, &p) : -1;
  if (index < 0) return -1;
  impl_->places[static_cast<std::size_t>(slot)] = {crowdIndex, index, crowd->getAgent(index)};
  // The place is filled in first because onMesh and remove both look the agent up by slot.
  if (!onMesh(slot)) {
    remove(slot);
    return -1;
  }
  return slot;
}

void AgentCrowd::remove(int slot) {
  if (impl_->agent(slot) == nullptr) return;
  Impl::Place& place = impl_->places[static_cast<std::size_t>(slot)];
  impl_->crowds[static_cast<std::size_t>(place.crowd)]->removeAgent(place.index);
  place = {};
}

void AgentCrowd::setParams(int slot, const Params& params) {
  if (impl_->agent(slot) == nullptr) return;
  dtCrowdAgentParams p = crowdParams(params);
  Impl::Place& place = impl_->places[static_cast<std::size_t>(slot)];
  int wanted = Impl::crowdFor(params, slot);
  // Drops an earlier pending change, so switching back before the group's turn leaves the agent
  // where it is.
  place.handOverTo = -1;
  if (wanted != place.crowd) {
    // Handed over right after its distant group's turn, when both crowds
    // have it where it is shown: no jump back or ahead.
    place.handOverTo = wanted;
    place.handOverParams = p;
    impl_->handOversDue[static_cast<std::size_t>((place.crowd > 0 ? place.crowd : wanted) - 1)] = true;
  }
  // The new settings apply at once in the present crowd, even when a hand-over is still to come.
  impl_->crowds[static_cast<std::size_t>(place.crowd)]->updateAgentParameters(place.index, &p);
}

// Tries the cheap slide first and otherwise queues a path request. True means the target was
// accepted, not that a path exists yet; pathPending and hasPath tell that.
bool AgentCrowd::requestTarget(int slot, Vector3 target) {
  if (impl_->agent(slot) == nullptr) return false;
  dtPolyRef ref = 0;
  float point[3];
  if (!impl_->nearest(target, ref, point)) return false;
  if (impl_->slideTarget(slot, point)) return true;
  const Impl::Place& place = impl_->places[static_cast<std::size_t>(slot)];
  return impl_->crowds[static_cast<std::size_t>(place.crowd)]->requestMoveTarget(place.index, ref, point);
}

void AgentCrowd::resetTarget(int slot) {
  if (impl_->agent(slot) == nullptr) return;
  const Impl::Place& place = impl_->places[static_cast<std::size_t>(slot)];
  impl_->crowds[static_cast<std::size_t>(place.crowd)]->resetMoveTarget(place.index);
}

void AgentCrowd::update(float deltaSeconds) {
  if (!ready() || deltaSeconds <= 0.0f) return;
  impl_->crowds[0]->update(deltaSeconds, nullptr);
  // Added before the turn so the group steered now also gets this frame's time. With steady frames
  // of 1/60 s each group is steered by 6/60 = 0.1 s.
  for (float& waited : impl_->unsteered) waited += deltaSeconds;
  std::size_t turn = static_cast<std::size_t>(impl_->nextDistantTurn);
  impl_->nextDistantTurn = (impl_->nextDistantTurn + 1) % kDistantGroups;
  if (dtCrowd* distant = impl_->crowds[turn + 1]) distant->update(impl_->unsteered[turn], nullptr);
  // Zeroed before handOver, so agents are moved while their shown and steered positions are the
  // same.
  impl_->unsteered[turn] = 0.0f;
  impl_->handOver(turn);
}

Vector3 AgentCrowd::position(int slot) const {
  const dtCrowdAgent* a = impl_->agent(slot);
  if (a == nullptr) return Vector3::zero();
  // Between its turns a distant agent carries on as it was going.
  return toVector(a->npos) + toVector(a->vel) * impl_->unsteeredFor(slot);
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
  // The first stored corner is the next one to walk to; without corners the agent's own position
  // stands in.
  return a->ncorners > 0 ? toVector(a->cornerVerts) : toVector(a->npos);
}

bool AgentCrowd::onMesh(int slot) const {
  const dtCrowdAgent* a = impl_->agent(slot);
  return a != nullptr && a->state != DT_CROWDAGENT_STATE_INVALID;
}

bool AgentCrowd::pathPending(int slot) const {
  const dtCrowdAgent* a = impl_->agent(slot);
  if (a == nullptr) return false;
  // A path marked for replanning counts as pending too, so this can be true together with hasPath.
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

// A cheap arrival test on the stored corners. If the last of them is not the path's end, the
// answer is false without measuring further.
bool AgentCrowd::endWithin(int slot, float distance) const {
  const dtCrowdAgent* a = impl_->agent(slot);
  if (a == nullptr || a->targetState != DT_CROWDAGENT_TARGET_VALID || a->ncorners == 0) return false;
  if ((a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END) == 0) return false;
  return cornerDistance(a->npos, a->cornerVerts, a->ncorners) <= distance;
}

// Gives 0 without a valid path, so check hasPath to tell that from arrival. The distance runs from
// the last steered position, which for a distant agent can lag behind position().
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
  // Straightens the corridor up to kMaxCorners; a path with more corners is measured only as far
  // as the last one that fits.
  impl_->query->findStraightPath(a->npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
                                 corners, nullptr, nullptr, &count, kMaxCorners);
  return cornerDistance(a->npos, corners, count);
}

}  // namespace dogsim
