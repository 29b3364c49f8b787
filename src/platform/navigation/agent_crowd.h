#pragma once

#include <memory>

#include "platform/engine/vector3.h"

namespace dogsim {

class TiledNavMesh;

/// The agents that walk on one navmesh, steered together so that they
/// follow their paths, keep out of each other's way and stay on the mesh.
/// Agents are addressed by the slot `add` returns.
class AgentCrowd {
 public:
  /// How carefully an agent steers round the others: finely where the
  /// player looks, coarser farther off, where nobody sees the difference.
  /// With None an agent only keeps apart from the others of its kind, and is
  /// steered a few times a second rather than every frame (in between it
  /// carries on as it was going).
  enum class Avoidance { Fine, Coarse, Rough, None };
  struct Params {
    float radius = 0.5f;
    float height = 2.0f;
    float maxSpeed = 3.5f;
    float acceleration = 8.0f;
    Avoidance avoidance = Avoidance::Fine;
    bool operator==(const Params&) const = default;
  };

  AgentCrowd();
  ~AgentCrowd();
  AgentCrowd(const AgentCrowd&) = delete;
  AgentCrowd& operator=(const AgentCrowd&) = delete;

  /// Starts an empty crowd on `mesh`, which must outlive it.
  bool init(TiledNavMesh& mesh, int maxAgents);
  void clear();
  bool ready() const;

  /// A slot for an agent placed on the surface point nearest to `position`,
  /// or -1 when the crowd is full or no surface is near.
  int add(Vector3 position, const Params& params);
  void remove(int slot);
  void setParams(int slot, const Params& params);
  /// Plans a path to the surface point nearest to `target`; false when
  /// there is none near.
  bool requestTarget(int slot, Vector3 target);
  void resetTarget(int slot);
  void update(float deltaSeconds);

  Vector3 position(int slot) const;
  Vector3 velocity(int slot) const;
  Vector3 desiredVelocity(int slot) const;
  /// The next corner of the path, or the position without a path.
  Vector3 steeringTarget(int slot) const;
  bool onMesh(int slot) const;
  bool pathPending(int slot) const;
  bool hasPath(int slot) const;
  /// The planned path stops short of the target, which cannot be reached.
  bool pathPartial(int slot) const;
  /// The end of the path is among the next corners, within `distance` along them.
  bool endWithin(int slot, float distance) const;
  /// Distance along the path to its end; 0 without a path.
  float remainingDistance(int slot) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace dogsim
