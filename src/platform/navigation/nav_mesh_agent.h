#pragma once

#include "platform/engine/component.h"
#include "platform/engine/vector3.h"
#include "platform/navigation/agent_crowd.h"
#include "platform/navigation/nav_mesh_path.h"

namespace dogsim {

class NavigationModule;

/// Walks its object over the baked walkable surface. Once a frame, after
/// Update and the routines, the navigation module steers every enabled
/// agent along its path (with the frame's game time) and moves and turns
/// its transform. Enabling an agent places it on the surface point nearest
/// to its object; moving the transform by hand moves the agent there too.
///
/// Paths are planned in the navigation step: right after setDestination the
/// path is pending and the remaining distance unknown (infinite).
class NavMeshAgent : public Component {
 public:
  /// Top speed in units per second.
  float speed = 3.5f;
  /// Turning in degrees per second towards the direction of travel.
  float angularSpeed = 120.0f;
  float acceleration = 8.0f;
  /// The agent brakes and stops this close to its destination.
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  /// Height of the object's origin above the surface.
  float baseOffset = 0.0f;
  /// Whether the module moves and turns the transform.
  bool updatePosition = true;
  bool updateRotation = true;

  /// Plans a path to the surface point nearest to `target`. False (logged
  /// once until the agent gets onto the surface) when the agent is not on
  /// the surface; false when no surface is near the target.
  bool setDestination(Vector3 target);
  /// The destination asked for last.
  Vector3 destination() const { return destination_; }
  bool isStopped() const { return stopped_; }
  /// A stopped agent brakes and stands but keeps its path.
  void setIsStopped(bool stopped) { stopped_ = stopped; }
  bool isOnNavMesh() const;
  /// Along the path; 0 without a path, infinite while it is pending.
  float remainingDistance() const;
  bool pathPending() const;
  bool hasPath() const;
  NavMeshPathStatus pathStatus() const;
  /// Drops the path; the agent brakes and stands.
  void resetPath();
  /// Moves the agent to the surface point nearest to `position` at once,
  /// keeping its destination. False when no surface is near.
  bool warp(Vector3 position);

  Vector3 velocity() const;
  Vector3 desiredVelocity() const;
  /// Where the agent is on the surface (the transform follows with updatePosition).
  Vector3 nextPosition() const;
  /// The next corner of the path.
  Vector3 steeringTarget() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationModule;

  NavigationModule* navigation_ = nullptr;
  int slot_ = -1;
  Vector3 destination_;
  bool wantsDestination_ = false;
  bool stopped_ = false;
  bool arrived_ = false;
  bool placementLogged_ = false;
  bool destinationLogged_ = false;
  Vector3 lastWrittenPosition_;
  AgentCrowd::Params appliedParams_;
};

}  // namespace dogsim
