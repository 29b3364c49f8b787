#pragma once

namespace dogsim {

/// How the walkable surface is baked: one agent size for every agent, and
/// the voxel sizes of the bake. The defaults suit a dog-sized agent on maps
/// of a few hundred metres.
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  /// Highest step an agent climbs.
  float agentClimb = 0.4f;
  /// Steepest walkable slope in degrees.
  float agentSlope = 45.0f;
  /// Voxel edge; zero or less follows the agent radius (at most 0.5 m), so
  /// that the walls are kept one whole cell away: finer cells keep narrow
  /// gaps more exactly but each halving costs about four times the bake.
  float cellSize = 0.0f;
  float cellHeight = 0.2f;
  /// Tile edge in cells; a tile is rebuilt whenever an obstacle changes in it.
  int tileSize = 64;
  int maxObstacles = 256;
  /// Agents the crowd can hold at once.
  int maxAgents = 1024;
  /// Layers whose colliders are baked, one bit per layer (all by default).
  /// Leave out the layers of things that move without a rigid body (wild
  /// animals walked by their agents), or they cut holes where they stood.
  int layerMask = -1;
};

}  // namespace dogsim
