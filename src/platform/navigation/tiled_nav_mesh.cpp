#include "platform/navigation/tiled_nav_mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>
#include <recastnavigation/Recast.h>

#include "platform/engine/log.h"

namespace dogsim {

namespace {

constexpr int kLayersPerTile = 4;
constexpr int kMaxNodes = 2048;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
constexpr unsigned char kWalkableArea = 0;
constexpr unsigned short kWalkableFlag = 1 << kWalkableArea;
constexpr int kMaxUpdatesPerFrame = 64;

/// Tiles are kept as they are: memory is cheap next to the time that a
/// compressor would add to every rebuild.
struct PlainCompressor final : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressed, int* compressedSize) override {
    if (bufferSize > maxCompressed) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

/// Every rebuilt polygon walkable: query filters pass only polygons with flags.
struct WalkableFlags final : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      polyAreas[i] = kWalkableArea;
      polyFlags[i] = kWalkableFlag;
    }
  }
};

/// Recast's own error messages, kept to go to the game log from the main
/// thread once the tile is baked.
class RecastLog final : public rcContext {
 public:
  RecastLog() : rcContext(true) {}
  std::vector<std::string> errors;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int /*len*/) override {
    if (category == RC_LOG_ERROR) errors.push_back(std::string("Navigation bake: ") + msg);
  }
};

/// One tile's layers, baked and ready for the tile cache, which owns them once added.
struct BakedTile {
  std::vector<std::pair<unsigned char*, int>> layers;
  bool failed = false;
  std::vector<std::string> errors;
};

// Tiles bake side by side on up to this many threads.
constexpr unsigned kMostBakeThreads = 16;

int nextPowerOfTwoBits(int value) {
  int bits = 0;
  while ((1 << bits) < value) ++bits;
  return bits;
}

/// One cell per agent radius: the erosion is then exact in whole cells, and
/// the bake of a big map stays within a few milliseconds.
float voxelSize(const NavMeshBuildSettings& settings) {
  if (settings.cellSize > 0.0f) return settings.cellSize;
  return std::clamp(settings.agentRadius, 0.1f, 0.5f);
}

dtQueryFilter filterFor(int areaMask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  filter.setExcludeFlags(0);
  return filter;
}

/// The grid of tiles over the geometry, and the voxel settings of one tile.
struct TileGrid {
  float bmin[3];
  float bmax[3];
  int tilesX = 0;
  int tilesZ = 0;
  rcConfig config{};

  /// Tiles are stored row by row.
  std::size_t tileIndex(int tx, int tz) const {
    return static_cast<std::size_t>(tz) * static_cast<std::size_t>(tilesX) + static_cast<std::size_t>(tx);
  }
};

}  // namespace

struct TiledNavMesh::Impl {
  NavMeshBuildSettings settings;
  TileGrid grid;
  PlainCompressor compressor;
  WalkableFlags meshProcess;
  dtTileCacheAlloc allocator;
  dtNavMesh* navMesh = nullptr;
  dtTileCache* tileCache = nullptr;
  dtNavMeshQuery* query = nullptr;

  bool obstacleLimitLogged = false;

  ~Impl() { clear(); }
  /// A full request queue clears next frame; a full obstacle table does not.
  bool obstacleAdded(dtStatus status) {
    if (dtStatusDetail(status, DT_OUT_OF_MEMORY) && !obstacleLimitLogged) {
      obstacleLimitLogged = true;
      Log::warning("Navigation: more than " + std::to_string(settings.maxObstacles) +
                   " carving obstacles; the others cut no hole");
    }
    return dtStatusSucceed(status);
  }
  void clear();
  bool build(const NavMeshGeometry& geometry);
  void makeGrid(const NavMeshGeometry& geometry);
  bool initDetour();
  BakedTile bakeTile(const NavMeshGeometry& geometry, const std::vector<unsigned char>& areas,
                     const std::vector<int>& triangles, int tx, int tz) const;
  std::vector<BakedTile> bakeTiles(const NavMeshGeometry& geometry) const;
  bool addTile(BakedTile& tile);
  std::vector<std::vector<int>> trianglesByTile(const NavMeshGeometry& geometry) const;
  static bool compressLayers(const rcHeightfieldLayerSet& layers, int tx, int tz, BakedTile& out);
  std::vector<unsigned char> triangleAreas(const NavMeshGeometry& geometry) const;
  float searchRadius() const { return std::max(2.0f, settings.agentRadius * 4.0f); }
};

void TiledNavMesh::Impl::clear() {
  dtFreeNavMeshQuery(query);
  dtFreeTileCache(tileCache);
  dtFreeNavMesh(navMesh);
  query = nullptr;
  tileCache = nullptr;
  navMesh = nullptr;
  obstacleLimitLogged = false;
}

void TiledNavMesh::Impl::makeGrid(const NavMeshGeometry& geometry) {
  Bounds b = geometry.bounds();
  Vector3 lo = b.min();
  Vector3 hi = b.max();
  grid.bmin[0] = lo.x;
  grid.bmin[1] = lo.y - settings.cellHeight;
  grid.bmin[2] = lo.z;
  grid.bmax[0] = hi.x;
  grid.bmax[1] = hi.y + settings.agentHeight;
  grid.bmax[2] = hi.z;
  rcConfig& c = grid.config;
  c = rcConfig{};
  c.cs = voxelSize(settings);
  c.ch = settings.cellHeight;
  c.walkableSlopeAngle = settings.agentSlope;
  c.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
  c.maxSimplificationError = 1.3f;
  c.minRegionArea = 8 * 8;
  c.mergeRegionArea = 20 * 20;
  c.maxVertsPerPoly = 6;
  c.tileSize = std::clamp(settings.tileSize, 16, 128);
  c.borderSize = c.walkableRadius + 3;
  c.width = c.tileSize + c.borderSize * 2;
  c.height = c.tileSize + c.borderSize * 2;
  c.detailSampleDist = c.cs * 6.0f;
  c.detailSampleMaxError = c.ch;
  int gw = 0;
  int gh = 0;
  rcCalcGridSize(grid.bmin, grid.bmax, c.cs, &gw, &gh);
  grid.tilesX = (gw + c.tileSize - 1) / c.tileSize;
  grid.tilesZ = (gh + c.tileSize - 1) / c.tileSize;
}

bool TiledNavMesh::Impl::initDetour() {
  const rcConfig& c = grid.config;
  dtTileCacheParams tcp{};
  dtVcopy(tcp.orig, grid.bmin);
  tcp.cs = c.cs;
  tcp.ch = c.ch;
  tcp.width = c.tileSize;
  tcp.height = c.tileSize;
  tcp.walkableHeight = settings.agentHeight;
  tcp.walkableRadius = settings.agentRadius;
  tcp.walkableClimb = settings.agentClimb;
  tcp.maxSimplificationError = c.maxSimplificationError;
  tcp.maxTiles = grid.tilesX * grid.tilesZ * kLayersPerTile;
  tcp.maxObstacles = std::max(1, settings.maxObstacles);
  tileCache = dtAllocTileCache();
  if (tileCache == nullptr || dtStatusFailed(tileCache->init(&tcp, &allocator, &compressor, &meshProcess))) {
    Log::warning("Navigation bake: the tile cache could not be set up");
    return false;
  }
  int tileBits = std::min(nextPowerOfTwoBits(tcp.maxTiles), 14);
  dtNavMeshParams params{};
  dtVcopy(params.orig, grid.bmin);
  params.tileWidth = static_cast<float>(c.tileSize) * c.cs;
  params.tileHeight = static_cast<float>(c.tileSize) * c.cs;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  navMesh = dtAllocNavMesh();
  query = dtAllocNavMeshQuery();
  if (navMesh == nullptr || dtStatusFailed(navMesh->init(&params)) || query == nullptr ||
      dtStatusFailed(query->init(navMesh, kMaxNodes))) {
    Log::warning("Navigation bake: the navmesh could not be set up");
    return false;
  }
  return true;
}

std::vector<unsigned char> TiledNavMesh::Impl::triangleAreas(const NavMeshGeometry& geometry) const {
  const std::vector<float>& v = geometry.vertices();
  const std::vector<int>& idx = geometry.indices();
  float minUp = std::cos(settings.agentSlope * 3.14159265f / 180.0f);
  std::vector<unsigned char> areas(static_cast<std::size_t>(geometry.triangleCount()), RC_NULL_AREA);
  for (std::size_t t = 0; t < areas.size(); ++t) {
    if (!geometry.walkable()[t]) continue;
    const float* a = &v[static_cast<std::size_t>(idx[t * 3]) * 3];
    const float* b = &v[static_cast<std::size_t>(idx[t * 3 + 1]) * 3];
    const float* c = &v[static_cast<std::size_t>(idx[t * 3 + 2]) * 3];
    float e0[3], e1[3], n[3];
    dtVsub(e0, b, a);
    dtVsub(e1, c, a);
    dtVcross(n, e0, e1);
    float len = dtVlen(n);
    // Either winding counts: sources differ in which side they call the front.
    if (len > 0.0f && std::fabs(n[1]) / len >= minUp) areas[static_cast<std::size_t>(t)] = RC_WALKABLE_AREA;
  }
  return areas;
}

BakedTile TiledNavMesh::Impl::bakeTile(const NavMeshGeometry& geometry,
                                       const std::vector<unsigned char>& areas,
                                       const std::vector<int>& triangles, int tx, int tz) const {
  BakedTile baked;
  rcConfig c = grid.config;
  float tileWorld = static_cast<float>(c.tileSize) * c.cs;
  float border = static_cast<float>(c.borderSize) * c.cs;
  dtVcopy(c.bmin, grid.bmin);
  dtVcopy(c.bmax, grid.bmax);
  c.bmin[0] = grid.bmin[0] + static_cast<float>(tx) * tileWorld - border;
  c.bmin[2] = grid.bmin[2] + static_cast<float>(tz) * tileWorld - border;
  c.bmax[0] = grid.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
  c.bmax[2] = grid.bmin[2] + static_cast<float>(tz + 1) * tileWorld + border;

  const std::vector<float>& v = geometry.vertices();
  const std::vector<int>& idx = geometry.indices();
  std::vector<int> tris;
  std::vector<unsigned char> triAreas;
  for (int triangle : triangles) {
    const auto t = static_cast<std::size_t>(triangle);
    tris.insert(tris.end(), {idx[t * 3], idx[t * 3 + 1], idx[t * 3 + 2]});
    triAreas.push_back(areas[t]);
  }
  // Walls and rocks alone give nothing to stand on: the tiles of a map's
  // blocked or empty parts cost no bake.
  bool anyWalkable = std::find(triAreas.begin(), triAreas.end(), RC_WALKABLE_AREA) != triAreas.end();
  if (!anyWalkable) return baked;

  RecastLog log;
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
  baked.failed = true;
  if (solid && chf && layers &&
      rcCreateHeightfield(&log, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch) &&
      rcRasterizeTriangles(&log, v.data(), static_cast<int>(v.size() / 3), tris.data(), triAreas.data(),
                           static_cast<int>(triAreas.size()), *solid, c.walkableClimb)) {
    rcFilterLowHangingWalkableObstacles(&log, c.walkableClimb, *solid);
    // No ledge filter: a drop leaves its spans unconnected, so the erosion
    // below already keeps the agent radius from it, and the filter would
    // take a further whole cell, which closes gaps at coarse cells.
    rcFilterWalkableLowHeightSpans(&log, c.walkableHeight, *solid);
    if (rcBuildCompactHeightfield(&log, c.walkableHeight, c.walkableClimb, *solid, *chf) &&
        rcErodeWalkableArea(&log, c.walkableRadius, *chf) &&
        rcBuildHeightfieldLayers(&log, *chf, c.borderSize, c.walkableHeight, *layers)) {
      baked.failed = !compressLayers(*layers, tx, tz, baked);
    }
  }
  rcFreeHeightfieldLayerSet(layers);
  rcFreeCompactHeightfield(chf);
  rcFreeHeightField(solid);
  baked.errors = std::move(log.errors);
  return baked;
}

bool TiledNavMesh::Impl::compressLayers(const rcHeightfieldLayerSet& layers, int tx, int tz, BakedTile& out) {
  PlainCompressor compressor;
  for (int i = 0; i < std::min(layers.nlayers, kLayersPerTile); ++i) {
    const rcHeightfieldLayer& layer = layers.layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = tz;
    header.tlayer = i;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* data = nullptr;
    int size = 0;
    if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                             &data, &size))) {
      return false;
    }
    out.layers.emplace_back(data, size);
  }
  return true;
}

bool TiledNavMesh::Impl::addTile(BakedTile& tile) {
  bool added = !tile.failed;
  for (auto& [data, size] : tile.layers) {
    added = added && dtStatusSucceed(tileCache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr));
    if (!added) dtFree(data);  // the cache frees what it took
  }
  tile.layers.clear();
  return added;
}

std::vector<BakedTile> TiledNavMesh::Impl::bakeTiles(const NavMeshGeometry& geometry) const {
  std::vector<unsigned char> areas = triangleAreas(geometry);
  std::vector<std::vector<int>> byTile = trianglesByTile(geometry);
  std::vector<BakedTile> baked(byTile.size());
  // Each tile is baked alone, from shared read-only input, into its own slot.
  std::atomic<std::size_t> next = 0;
  auto work = [&] {
    for (std::size_t i = next++; i < baked.size(); i = next++) {
      int tx = static_cast<int>(i % static_cast<std::size_t>(grid.tilesX));
      int tz = static_cast<int>(i / static_cast<std::size_t>(grid.tilesX));
      baked[i] = bakeTile(geometry, areas, byTile[i], tx, tz);
    }
  };
  unsigned helpers = std::min({std::max(1u, std::thread::hardware_concurrency()) - 1, kMostBakeThreads - 1,
                               static_cast<unsigned>(baked.size() > 0 ? baked.size() - 1 : 0)});
  std::vector<std::thread> threads;
  threads.reserve(helpers);
  for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();
  return baked;
}

std::vector<std::vector<int>> TiledNavMesh::Impl::trianglesByTile(const NavMeshGeometry& geometry) const {
  const rcConfig& c = grid.config;
  float tileWorld = static_cast<float>(c.tileSize) * c.cs;
  float border = static_cast<float>(c.borderSize) * c.cs;
  const std::vector<float>& v = geometry.vertices();
  const std::vector<int>& idx = geometry.indices();
  auto tileOf = [&](float world, float origin, int count) {
    return std::clamp(static_cast<int>(std::floor((world - origin) / tileWorld)), 0, count - 1);
  };
  std::vector<std::vector<int>> byTile(static_cast<std::size_t>(grid.tilesX) *
                                       static_cast<std::size_t>(grid.tilesZ));
  for (int t = 0; t < geometry.triangleCount(); ++t) {
    float lo[2] = {1e30f, 1e30f};
    float hi[2] = {-1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const float* p =
          &v[static_cast<std::size_t>(idx[static_cast<std::size_t>(t) * 3 + static_cast<std::size_t>(k)]) *
             3];
      lo[0] = std::min(lo[0], p[0]);
      hi[0] = std::max(hi[0], p[0]);
      lo[1] = std::min(lo[1], p[2]);
      hi[1] = std::max(hi[1], p[2]);
    }
    // Tiles rasterize a border beyond their edges, so neighbours share it.
    int x0 = tileOf(lo[0] - border, grid.bmin[0], grid.tilesX);
    int x1 = tileOf(hi[0] + border, grid.bmin[0], grid.tilesX);
    int z0 = tileOf(lo[1] - border, grid.bmin[2], grid.tilesZ);
    int z1 = tileOf(hi[1] + border, grid.bmin[2], grid.tilesZ);
    for (int tz = z0; tz <= z1; ++tz) {
      for (int tx = x0; tx <= x1; ++tx) byTile[grid.tileIndex(tx, tz)].push_back(t);
    }
  }
  return byTile;
}

bool TiledNavMesh::Impl::build(const NavMeshGeometry& geometry) {
  makeGrid(geometry);
  if (!initDetour()) return false;
  std::vector<BakedTile> baked = bakeTiles(geometry);
  // Added in tile order, so the mesh is the same however the threads ran.
  for (int tz = 0; tz < grid.tilesZ; ++tz) {
    for (int tx = 0; tx < grid.tilesX; ++tx) {
      BakedTile& tile = baked[grid.tileIndex(tx, tz)];
      for (const std::string& error : tile.errors) Log::warning(error);
      if (!addTile(tile)) {
        Log::warning("Navigation bake: tile " + std::to_string(tx) + "," + std::to_string(tz) + " failed");
      }
    }
  }
  for (int tz = 0; tz < grid.tilesZ; ++tz) {
    for (int tx = 0; tx < grid.tilesX; ++tx) tileCache->buildNavMeshTilesAt(tx, tz, navMesh);
  }
  return true;
}

TiledNavMesh::TiledNavMesh() : impl_(std::make_unique<Impl>()) {}

TiledNavMesh::~TiledNavMesh() = default;

bool TiledNavMesh::build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
  impl_->clear();
  impl_->settings = settings;
  if (geometry.empty()) {
    Log::warning("Navigation bake: no geometry is marked for navigation");
    return false;
  }
  if (!impl_->build(geometry)) {
    impl_->clear();
    return false;
  }
  if (polygonCount() == 0) {
    Log::warning("Navigation bake: the geometry has no walkable surface");
    impl_->clear();
    return false;
  }
  return true;
}

void TiledNavMesh::clear() { impl_->clear(); }

bool TiledNavMesh::built() const { return impl_->navMesh != nullptr; }

const NavMeshBuildSettings& TiledNavMesh::settings() const { return impl_->settings; }

int TiledNavMesh::polygonCount() const {
  const dtNavMesh* mesh = impl_->navMesh;
  if (mesh == nullptr) return 0;
  int count = 0;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    if (tile != nullptr && tile->header != nullptr) count += tile->header->polyCount;
  }
  return count;
}

bool TiledNavMesh::addBoxObstacle(Vector3 center, Vector3 halfExtents, float yRadians, ObstacleId& id) {
  if (impl_->tileCache == nullptr) return false;
  float grow = impl_->settings.agentRadius;
  float c[3] = {center.x, center.y, center.z};
  float h[3] = {halfExtents.x + grow, halfExtents.y, halfExtents.z + grow};
  return impl_->obstacleAdded(impl_->tileCache->addBoxObstacle(c, h, yRadians, &id));
}

bool TiledNavMesh::addCylinderObstacle(Vector3 bottomCenter, float radius, float height, ObstacleId& id) {
  if (impl_->tileCache == nullptr) return false;
  float p[3] = {bottomCenter.x, bottomCenter.y, bottomCenter.z};
  return impl_->obstacleAdded(
      impl_->tileCache->addObstacle(p, radius + impl_->settings.agentRadius, height, &id));
}

bool TiledNavMesh::removeObstacle(ObstacleId id) {
  if (impl_->tileCache == nullptr) return true;
  return dtStatusSucceed(impl_->tileCache->removeObstacle(id));
}

bool TiledNavMesh::updateObstacles() {
  if (impl_->tileCache == nullptr) return true;
  bool upToDate = false;
  for (int i = 0; i < kMaxUpdatesPerFrame && !upToDate; ++i) {
    if (dtStatusFailed(impl_->tileCache->update(0.0f, impl_->navMesh, &upToDate))) return false;
  }
  return upToDate;
}

bool TiledNavMesh::samplePosition(Vector3 source, float maxDistance, int areaMask, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  if (impl_->query == nullptr || !(maxDistance > 0.0f)) return false;
  dtQueryFilter filter = filterFor(areaMask);
  float center[3] = {source.x, source.y, source.z};
  float half[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(impl_->query->findNearestPoly(center, half, &filter, &ref, nearest)) || ref == 0) {
    return false;
  }
  Vector3 point{nearest[0], nearest[1], nearest[2]};
  float distance = Vector3::distance(point, source);
  if (distance > maxDistance) return false;
  hit = {point, distance, 1 << kWalkableArea, true};
  return true;
}

bool TiledNavMesh::calculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) const {
  path.clear();
  dtNavMeshQuery* q = impl_->query;
  if (q == nullptr) return false;
  dtQueryFilter filter = filterFor(areaMask);
  float r = impl_->searchRadius();
  float half[3] = {r, std::max(r, impl_->settings.agentHeight), r};
  float a[3] = {from.x, from.y, from.z};
  float b[3] = {to.x, to.y, to.z};
  dtPolyRef startRef = 0;
  dtPolyRef endRef = 0;
  float start[3], end[3];
  q->findNearestPoly(a, half, &filter, &startRef, start);
  q->findNearestPoly(b, half, &filter, &endRef, end);
  if (startRef == 0 || endRef == 0) return false;
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  q->findPath(startRef, endRef, start, end, &filter, polys, &count, kMaxPathPolys);
  if (count == 0) return false;
  // A partial path ends at its last polygon: aim the corners there.
  if (polys[count - 1] != endRef) q->closestPointOnPoly(polys[count - 1], end, end, nullptr);
  float corners[kMaxCorners * 3];
  int cornerCount = 0;
  q->findStraightPath(start, end, polys, count, corners, nullptr, nullptr, &cornerCount, kMaxCorners);
  for (std::size_t i = 0; i < static_cast<std::size_t>(cornerCount); ++i) {
    path.corners.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
  }
  path.status = polys[count - 1] == endRef ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  return true;
}

dtNavMesh* TiledNavMesh::navMesh() const { return impl_->navMesh; }

dtNavMeshQuery* TiledNavMesh::query() const { return impl_->query; }

}  // namespace dogsim
