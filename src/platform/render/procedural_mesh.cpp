#include "platform/render/procedural_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dogsim {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// A point of a profile turned around the Y axis: its radius, height and
/// the normal in the (radius, height) plane.
struct ProfilePoint {
  float radius;
  float y;
  float normalRadial;
  float normalY;
};

std::shared_ptr<Mesh> finish(std::shared_ptr<Mesh> mesh, const char* name) {
  mesh->name = name;
  mesh->markChanged();
  return mesh;
}

void addRevolution(Mesh& mesh, const std::vector<ProfilePoint>& profile, int segments) {
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  const auto ringSize = static_cast<std::uint32_t>(segments + 1);
  for (std::size_t ring = 0; ring < profile.size(); ++ring) {
    const ProfilePoint& p = profile[ring];
    for (int s = 0; s <= segments; ++s) {
      const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float c = std::cos(angle), sn = std::sin(angle);
      mesh.positions.push_back({p.radius * c, p.y, p.radius * sn});
      mesh.normals.push_back(Vector3{p.normalRadial * c, p.normalY, p.normalRadial * sn}.normalized());
      mesh.uvs.push_back({static_cast<float>(s) / static_cast<float>(segments),
                          static_cast<float>(ring) / static_cast<float>(profile.size() - 1)});
    }
  }
  for (std::uint32_t ring = 0; ring + 1 < profile.size(); ++ring) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      const std::uint32_t a = first + ring * ringSize + s;
      const std::uint32_t b = a + ringSize;
      const std::uint32_t c = a + 1;
      const std::uint32_t d = b + 1;
      mesh.indices.insert(mesh.indices.end(), {a, b, c, c, b, d});
    }
  }
}

void addDisc(Mesh& mesh, float radius, float y, bool facingUp, int segments) {
  const auto center = static_cast<std::uint32_t>(mesh.positions.size());
  const Vector3 normal = facingUp ? Vector3::up() : Vector3::down();
  mesh.positions.push_back({0.0f, y, 0.0f});
  mesh.normals.push_back(normal);
  mesh.uvs.push_back({0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    mesh.positions.push_back({radius * std::cos(angle), y, radius * std::sin(angle)});
    mesh.normals.push_back(normal);
    mesh.uvs.push_back({0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    const std::uint32_t here = center + 1 + s;
    if (facingUp) {
      mesh.indices.insert(mesh.indices.end(), {center, here + 1, here});
    } else {
      mesh.indices.insert(mesh.indices.end(), {center, here, here + 1});
    }
  }
}

void addArc(std::vector<ProfilePoint>& profile, float radius, float centerY, float fromDegrees,
            float toDegrees, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const float phi = (fromDegrees + (toDegrees - fromDegrees) * t) * kPi / 180.0f;
    profile.push_back(
        {radius * std::cos(phi), centerY + radius * std::sin(phi), std::cos(phi), std::sin(phi)});
  }
}

void addBoxFace(Mesh& mesh, Vector3 normal, Vector3 u, Vector3 v, Vector3 half) {
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  const Vector3 c = Vector3::scale(normal, half);
  const Vector3 su = Vector3::scale(u, half);
  const Vector3 sv = Vector3::scale(v, half);
  const Vector3 corners[4] = {c - su - sv, c + su - sv, c + su + sv, c - su + sv};
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    mesh.positions.push_back(corners[i]);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv[i]);
  }
  mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

/// How far a circle cut into `steps` straight sides strays from it, per unit radius.
float chordError(int steps) { return 1.0f - std::cos(kPi / static_cast<float>(steps)); }

/// The same for a surface cut both around (`segments`) and along an arc
/// (`arcSteps` per half turn): a face's middle sinks by both at once.
float patchError(int segments, int arcSteps) {
  return 1.0f - (1.0f - chordError(segments)) * (1.0f - chordError(arcSteps));
}

/// Coarser copies stop at six sides around, so a round shape stays round
/// at the sizes it is drawn that small.
constexpr int kFewestSegments = 6;

bool halvable(int count, int fewest) { return count / 2 >= fewest; }

void append(Mesh& mesh, const ProceduralMesh::Part& part) {
  const auto base = static_cast<std::uint32_t>(mesh.positions.size());
  for (const Vector3& p : part.mesh->positions) mesh.positions.push_back(part.rotation * p + part.offset);
  for (const Vector3& n : part.mesh->normals) mesh.normals.push_back(part.rotation * n);
  mesh.uvs.insert(mesh.uvs.end(), part.mesh->uvs.begin(), part.mesh->uvs.end());
  for (std::uint32_t i : part.mesh->indices) mesh.indices.push_back(base + i);
}

float heightAt(const std::vector<float>& heights, int columns, int column, int row) {
  const std::size_t index =
      static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
  return index < heights.size() ? heights[index] : 0.0f;
}

}  // namespace

std::shared_ptr<Mesh> ProceduralMesh::box(Vector3 size) {
  auto mesh = std::make_shared<Mesh>();
  const Vector3 half = size * 0.5f;
  const Vector3 x = Vector3::right(), y = Vector3::up(), z = Vector3::forward();
  // Each face's u and v satisfy cross(u, v) = normal.
  addBoxFace(*mesh, x, y, z, half);
  addBoxFace(*mesh, -x, z, y, half);
  addBoxFace(*mesh, y, z, x, half);
  addBoxFace(*mesh, -y, x, z, half);
  addBoxFace(*mesh, z, x, y, half);
  addBoxFace(*mesh, -z, y, x, half);
  return finish(mesh, "Box");
}

std::shared_ptr<Mesh> ProceduralMesh::sphere(float diameter, int segments, int rings) {
  auto mesh = std::make_shared<Mesh>();
  const float radius = diameter * 0.5f;
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  std::vector<ProfilePoint> profile;
  addArc(profile, radius, 0.0f, -90.0f, 90.0f, rings);
  addRevolution(*mesh, profile, segments);
  mesh->shapeError = radius * patchError(segments, 2 * rings);
  finish(mesh, "Sphere");
  if (halvable(segments, kFewestSegments) && halvable(rings, 4)) {
    mesh->setCoarser(sphere(diameter, segments / 2, rings / 2));
  }
  return mesh;
}

std::shared_ptr<Mesh> ProceduralMesh::capsule(float diameter, float height, int segments, int capRings) {
  auto mesh = std::make_shared<Mesh>();
  const float radius = diameter * 0.5f;
  const float straight = std::max(0.0f, height * 0.5f - radius);
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  std::vector<ProfilePoint> profile;
  addArc(profile, radius, -straight, -90.0f, 0.0f, capRings);
  addArc(profile, radius, straight, 0.0f, 90.0f, capRings);
  addRevolution(*mesh, profile, segments);
  mesh->shapeError = radius * patchError(segments, 4 * capRings);
  finish(mesh, "Capsule");
  if (halvable(segments, kFewestSegments) && halvable(capRings, 2)) {
    mesh->setCoarser(capsule(diameter, height, segments / 2, capRings / 2));
  }
  return mesh;
}

std::shared_ptr<Mesh> ProceduralMesh::cylinder(float diameter, float height, int segments) {
  auto mesh = std::make_shared<Mesh>();
  const float radius = diameter * 0.5f;
  const float half = height * 0.5f;
  segments = std::max(3, segments);
  addRevolution(*mesh, {{radius, -half, 1.0f, 0.0f}, {radius, half, 1.0f, 0.0f}}, segments);
  addDisc(*mesh, radius, half, true, segments);
  addDisc(*mesh, radius, -half, false, segments);
  mesh->shapeError = radius * chordError(segments);
  finish(mesh, "Cylinder");
  if (halvable(segments, kFewestSegments)) mesh->setCoarser(cylinder(diameter, height, segments / 2));
  return mesh;
}

std::shared_ptr<Mesh> ProceduralMesh::cone(float diameter, float height, int segments) {
  auto mesh = std::make_shared<Mesh>();
  const float radius = diameter * 0.5f;
  const float half = height * 0.5f;
  segments = std::max(3, segments);
  // The side's normal leans up by the slope; the tip ring repeats it so the
  // shading stays smooth right up to the point.
  const float len = std::sqrt(height * height + radius * radius);
  const float nr = len > 0.0f ? height / len : 1.0f;
  const float ny = len > 0.0f ? radius / len : 0.0f;
  addRevolution(*mesh, {{radius, -half, nr, ny}, {0.0f, half, nr, ny}}, segments);
  addDisc(*mesh, radius, -half, false, segments);
  mesh->shapeError = radius * chordError(segments);
  finish(mesh, "Cone");
  if (halvable(segments, kFewestSegments)) mesh->setCoarser(cone(diameter, height, segments / 2));
  return mesh;
}

std::shared_ptr<Mesh> ProceduralMesh::plane(Vector2 size, int cells) {
  cells = std::max(1, cells);
  std::vector<float> flat(static_cast<std::size_t>((cells + 1) * (cells + 1)), 0.0f);
  auto mesh = heightField(flat, cells + 1, cells + 1, {size.x, 0.0f, size.y});
  mesh->name = "Plane";
  return mesh;
}

std::shared_ptr<Mesh> ProceduralMesh::heightField(const std::vector<float>& heights, int columns, int rows,
                                                  Vector3 size) {
  auto mesh = std::make_shared<Mesh>();
  columns = std::max(2, columns);
  rows = std::max(2, rows);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const float u = static_cast<float>(column) / static_cast<float>(columns - 1);
      const float v = static_cast<float>(row) / static_cast<float>(rows - 1);
      mesh->positions.push_back(
          {(u - 0.5f) * size.x, heightAt(heights, columns, column, row) * size.y, (v - 0.5f) * size.z});
      mesh->uvs.push_back({u, v});
    }
  }
  const auto stride = static_cast<std::uint32_t>(columns);
  for (std::uint32_t row = 0; row + 1 < static_cast<std::uint32_t>(rows); ++row) {
    for (std::uint32_t column = 0; column + 1 < stride; ++column) {
      const std::uint32_t a = row * stride + column;
      const std::uint32_t b = a + stride;  // one step along +Z
      const std::uint32_t c = a + 1;       // one step along +X
      const std::uint32_t d = b + 1;
      // Split along a-d, as the terrain collider splits its cells, so the
      // drawn ground is the ground the dog stands on.
      mesh->indices.insert(mesh->indices.end(), {a, b, d, a, d, c});
    }
  }
  mesh->recalculateNormals();
  return finish(mesh, "HeightField");
}

std::shared_ptr<Mesh> ProceduralMesh::merged(const std::vector<Part>& parts, const std::string& name) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = name;
  std::vector<Part> coarserParts = parts;
  bool anyCoarser = false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i].mesh) continue;
    append(*mesh, parts[i]);
    mesh->shapeError = std::max(mesh->shapeError, parts[i].mesh->shapeError);
    if (const auto& coarser = parts[i].mesh->coarser()) {
      coarserParts[i].mesh = coarser;
      anyCoarser = true;
    }
  }
  mesh->markChanged();
  if (anyCoarser) mesh->setCoarser(merged(coarserParts, name));
  return mesh;
}

}  // namespace dogsim
