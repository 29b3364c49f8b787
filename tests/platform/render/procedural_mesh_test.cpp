#include "platform/render/procedural_mesh.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_engine.h"
#include "support/vector_expect.h"

namespace dogsim::test {
namespace {

struct ShapeCase {
  const char* name;
  std::shared_ptr<Mesh> mesh;
  Vector3 size;
  bool convex;
};

const Mesh& coarsest(const Mesh& mesh) {
  const Mesh* level = &mesh;
  while (level->coarser()) level = level->coarser().get();
  return *level;
}

std::vector<ShapeCase> shapes() {
  return {
      {"box", ProceduralMesh::box({2, 3, 4}), {2, 3, 4}, true},
      {"sphere", ProceduralMesh::sphere(2.0f), {2, 2, 2}, true},
      {"capsule", ProceduralMesh::capsule(1.0f, 3.0f), {1, 3, 1}, true},
      {"cylinder", ProceduralMesh::cylinder(2.0f, 1.0f), {2, 1, 2}, true},
      {"cone", ProceduralMesh::cone(1.0f, 2.0f), {1, 2, 1}, true},
      {"plane", ProceduralMesh::plane({6, 8}, 4), {6, 0, 8}, false},
      {"height field",
       ProceduralMesh::heightField({0, 1, 0, 0.5f, 2, 0.5f}, 3, 2, {4, 2, 6}),
       {4, 4, 6},
       false},
  };
}

TEST(ProceduralMeshTest, ShapesHaveTheAskedSizeAndFacesWindOutwards) {
  std::vector<ShapeCase> cases = shapes();
  for (const ShapeCase& shape : shapes()) {
    if (!shape.mesh->coarser()) continue;
    // The coarsest copy is checked like a shape of its own.
    cases.push_back(
        {"coarsest copy", std::make_shared<Mesh>(coarsest(*shape.mesh)), shape.size, shape.convex});
  }
  for (const ShapeCase& shape : cases) {
    SCOPED_TRACE(shape.name);
    const Mesh& mesh = *shape.mesh;
    ASSERT_TRUE(mesh.isValid());
    ASSERT_GT(mesh.triangleCount(), 0u);
    // A coarse copy may fall short of the full size by its error on each side.
    EXPECT_TRUE(test::near(mesh.bounds().size(), shape.size, std::max(1e-3f, 2.0f * mesh.shapeError)));
    const Vector3 center = mesh.bounds().center;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      const Vector3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                    c = mesh.positions[mesh.indices[i + 2]];
      const Vector3 face = Vector3::cross(b - a, c - a);
      if (face.sqrMagnitude() < 1e-12f) continue;  // the points of spheres and cones
      const Vector3 normal = mesh.normals[mesh.indices[i]] + mesh.normals[mesh.indices[i + 1]] +
                             mesh.normals[mesh.indices[i + 2]];
      ASSERT_GT(Vector3::dot(face, normal), 0.0f) << "triangle " << i / 3 << " winds against its normals";
      if (shape.convex) {
        ASSERT_GE(Vector3::dot(face, (a + b + c) / 3.0f - center), -1e-4f);
      }
    }
  }
}

TEST(ProceduralMeshTest, RoundShapesCarryCoarserCopiesWithFewerTrianglesAndAGrowingError) {
  for (const ShapeCase& shape : shapes()) {
    SCOPED_TRACE(shape.name);
    const bool round =
        shape.mesh->name != "Box" && shape.mesh->name != "Plane" && shape.mesh->name != "HeightField";
    EXPECT_EQ(shape.mesh->coarser() != nullptr, round);
    for (const Mesh* level = shape.mesh.get(); level->coarser(); level = level->coarser().get()) {
      const Mesh& next = *level->coarser();
      EXPECT_LT(next.triangleCount(), level->triangleCount());
      EXPECT_GT(next.shapeError, level->shapeError);
      EXPECT_EQ(next.name, level->name);
    }
    if (round) {
      const float radius = std::min(shape.size.x, shape.size.z) * 0.5f;
      EXPECT_LT(coarsest(*shape.mesh).shapeError, radius * 0.25f) << "still round at its coarsest";
    }
  }
}

TEST(ProceduralMeshTest, ASphereCopysErrorBoundsHowFarItsFacesSinkBelowTheSurface) {
  constexpr float kRadius = 1.5f;
  const auto sphere = ProceduralMesh::sphere(kRadius * 2.0f);
  for (const Mesh* level = sphere.get(); level != nullptr; level = level->coarser().get()) {
    float deepest = 0.0f;
    for (std::size_t i = 0; i < level->indices.size(); i += 3) {
      const Vector3 middle = (level->positions[level->indices[i]] + level->positions[level->indices[i + 1]] +
                              level->positions[level->indices[i + 2]]) /
                             3.0f;
      deepest = std::max(deepest, kRadius - middle.magnitude());
    }
    EXPECT_LE(deepest, level->shapeError + 1e-5f) << level->triangleCount() << " triangles";
    EXPECT_GT(deepest, level->shapeError * 0.3f) << "the error is not wildly overstated";
  }
}

TEST(ProceduralMeshTest, AChangedMeshDropsItsCoarserCopies) {
  const auto sphere = ProceduralMesh::sphere();
  ASSERT_TRUE(sphere->coarser());
  for (Vector3& p : sphere->positions) p = p * 3.0f;
  sphere->markChanged();
  EXPECT_FALSE(sphere->coarser()) << "the copies show the shape before the change";
}

TEST(ProceduralMeshTest, MergedShapesAreCoarsenedPartByPart) {
  const auto ball = ProceduralMesh::sphere(0.5f);
  const auto crate = ProceduralMesh::box();
  const auto both = ProceduralMesh::merged({{ball, {0, 1, 0}}, {crate, {}}}, "BallOnCrate");
  ASSERT_TRUE(both->isValid());
  EXPECT_EQ(both->triangleCount(), ball->triangleCount() + crate->triangleCount());
  EXPECT_FLOAT_EQ(both->shapeError, ball->shapeError);
  ASSERT_TRUE(both->coarser());
  const Mesh& coarse = *both->coarser();
  EXPECT_EQ(coarse.name, "BallOnCrate");
  EXPECT_EQ(coarse.triangleCount(), ball->coarser()->triangleCount() + crate->triangleCount());
  EXPECT_TRUE(test::near(coarse.bounds().max(), both->bounds().max()));
  EXPECT_FALSE(ProceduralMesh::merged({{crate, {}}, {crate, {2, 0, 0}}}, "Crates")->coarser())
      << "boxes have nothing to leave out";
}

TEST(ProceduralMeshTest, HeightFieldRaisesItsPointsAndFacesUp) {
  const auto field = ProceduralMesh::heightField({0, 0, 0, 0, 1, 0, 0, 0, 0}, 3, 3, {2, 3, 2});
  EXPECT_TRUE(test::near(field->positions[4], {0, 3, 0}));
  for (const Vector3& n : field->normals) EXPECT_GT(n.y, 0.0f);
  const auto shortData = ProceduralMesh::heightField({}, 2, 2, {1, 1, 1});
  EXPECT_TRUE(shortData->isValid());
  EXPECT_FLOAT_EQ(shortData->bounds().size().y, 0.0f);
}

TEST(ProceduralMeshTest, HeightFieldCellsSplitAlongTheTerrainCollidersDiagonal) {
  // A saddle: the split decides whether the cell's middle is high or low.
  const auto saddle = ProceduralMesh::heightField({0, 1, 1, 0}, 2, 2, {1, 1, 1});
  ASSERT_EQ(saddle->indices.size(), 6u);
  for (std::size_t first = 0; first < 6; first += 3) {
    const auto* triangle = &saddle->indices[first];
    EXPECT_TRUE(std::count(triangle, triangle + 3, 0u) == 1 && std::count(triangle, triangle + 3, 3u) == 1)
        << "each triangle holds the low corners (0, 0) and (1, 1)";
  }
}

TEST(ProceduralMeshTest, RendererBoundsFollowTheTransform) {
  TestEngine run;
  GameObject* object = GameObject::create("Crate");
  object->addComponent<MeshFilter>(ProceduralMesh::box({2, 1, 1}));
  auto* renderer = object->addComponent<MeshRenderer>();
  object->transform().setPosition({10, 0, 5});
  object->transform().setEulerAngles({0, 90, 0});
  object->transform().setLocalScale({1, 2, 1});
  const Bounds bounds = renderer->worldBounds();
  EXPECT_TRUE(test::near(bounds.center, {10, 0, 5}));
  EXPECT_TRUE(test::near(bounds.extents, {0.5f, 1.0f, 1.0f}));
  object->getComponent<MeshFilter>()->mesh.reset();
  EXPECT_TRUE(test::near(renderer->worldBounds().extents, Vector3::zero()));
}

}  // namespace
}  // namespace dogsim::test
