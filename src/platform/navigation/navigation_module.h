#pragma once

#include <optional>
#include <vector>

#include "platform/engine/engine_module.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector3.h"
#include "platform/navigation/agent_crowd.h"
#include "platform/navigation/nav_mesh_build_settings.h"
#include "platform/navigation/tiled_nav_mesh.h"

namespace dogsim {

class Engine;
class NavMeshAgent;
class NavMeshGeometry;
class NavMeshObstacle;

/// The walkable surface of the loaded scenes and everything that moves on
/// it. The surface is baked in the first frame of each scene (after Update,
/// or at the first query) and again on demand (NavMesh::bake).
///
/// What is baked: every active, static (no rigid body), non-trigger
/// collider on a layer of `settings.layerMask`, walked on when its
/// `walkable` flag is set and otherwise only walked round; and the shapes
/// of every active NavMeshStatic, whatever its layer. Geometry
/// that appears later joins at the next bake on demand; moving things that
/// should cut the surface are NavMeshObstacles.
///
/// Each frame, after Update and the routines: obstacle holes are cut or
/// lifted, agents are placed, steered and their transforms moved.
class NavigationModule final : public EngineModule {
 public:
  explicit NavigationModule(Engine& engine);
  ~NavigationModule() override;

  /// Applies to the next bake.
  NavMeshBuildSettings settings;

  /// Bakes now from the navigation geometry of the loaded scenes; agents
  /// are placed anew. False (logged) when nothing walkable came of it.
  bool bake();
  /// The navigation geometry of the loaded scenes, in world space, with
  /// the colliders of the layers in `layerMask` only.
  static NavMeshGeometry gatherGeometry(int layerMask = -1);
  bool bake(const NavMeshGeometry& geometry);
  bool baked() const { return mesh_.built(); }
  /// The first-frame bake, early: for queries made before it (in a Start).
  void bakeIfDue();
  const TiledNavMesh& mesh() const { return mesh_; }
  AgentCrowd& crowd() { return crowd_; }

  void afterUpdate() override;
  void sceneUnloading(Scene& scene) override;
  void sceneLoaded(Scene& scene) override;

  // Called by the navigation components.
  void add(NavMeshAgent& agent);
  void remove(NavMeshAgent& agent);
  void add(NavMeshObstacle& obstacle);
  bool warp(NavMeshAgent& agent, Vector3 position);

 private:
  struct ObstacleRecord {
    Ref<NavMeshObstacle> obstacle;
    bool carved = false;
    TiledNavMesh::ObstacleId id = 0;
    bool seen = false;
    Vector3 lastCenter;
    Vector3 lastHalfExtents;
    float lastYaw = 0.0f;
    double lastMoveTime = -1e9;
  };
  struct ObstacleShape {
    Vector3 center;
    Vector3 halfExtents;
    float yawRadians = 0.0f;
  };

  void dropAgentsFromCrowd();
  bool place(NavMeshAgent& agent, Vector3 position);
  AgentCrowd::Params paramsOf(const NavMeshAgent& agent) const;
  /// Coarser the farther `position` is from the camera; the finest without
  /// one. `current` is the agent's avoidance until now.
  AgentCrowd::Avoidance avoidanceAt(Vector3 position, AgentCrowd::Avoidance current) const;
  void updateObstacles();
  void updateObstacle(ObstacleRecord& record);
  ObstacleShape shapeOf(const NavMeshObstacle& obstacle) const;
  bool hasMoved(const ObstacleRecord& record, const ObstacleShape& shape, float threshold) const;
  void cut(ObstacleRecord& record, const NavMeshObstacle& obstacle);
  void lift(ObstacleRecord& record);
  void prepareAgents();
  void prepareAgent(NavMeshAgent& agent);
  void logOffMesh(NavMeshAgent& agent, Vector3 where);
  void moveAgents(float deltaSeconds);
  void moveAgent(NavMeshAgent& agent, float deltaSeconds);

  TiledNavMesh mesh_;
  AgentCrowd crowd_;
  std::vector<Ref<NavMeshAgent>> agents_;
  std::vector<ObstacleRecord> obstacles_;
  bool bakeDue_ = true;
  std::optional<Vector3> focus_;
};

}  // namespace dogsim
