#include "platform/render/gl_mesh_cache.h"

#include <vector>

#include "platform/engine/log.h"
#include "platform/render/gl_buffer_offset.h"

namespace dogsim {
namespace {

constexpr int kFloatsPerVertex = 8;

std::vector<float> interleave(const Mesh& mesh) {
  std::vector<float> data;
  data.reserve(mesh.positions.size() * kFloatsPerVertex);
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vector3 p = mesh.positions[i], n = mesh.normals[i];
    const Vector2 uv = mesh.uvs[i];
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  return data;
}

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [key, gpu] : meshes_) release(gpu);
}

const GpuMesh* GlMeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
  if (!mesh) return nullptr;
  GpuMesh& gpu = meshes_[mesh.get()];
  const bool sameOwner = gpu.owner.lock() == mesh;
  if (sameOwner && gpu.version == mesh->version()) return gpu.indexCount > 0 ? &gpu : nullptr;
  gpu.owner = mesh;
  gpu.version = mesh->version();
  if (!mesh->isValid()) {
    Log::warning("Mesh '" + mesh->name + "' is not drawn: its vertex data or indices are inconsistent");
    release(gpu);
    return nullptr;
  }
  upload(gpu, *mesh);
  return gpu.indexCount > 0 ? &gpu : nullptr;
}

void GlMeshCache::upload(GpuMesh& gpu, const Mesh& mesh) {
  if (gpu.vertexArray == 0) {
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
  }
  const std::vector<float> data = interleave(mesh);
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, glBufferOffset(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, glBufferOffset(6 * sizeof(float)));
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
}

void GlMeshCache::release(GpuMesh& gpu) {
  if (gpu.vertexArray != 0) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
  }
  gpu.vertexArray = gpu.vertexBuffer = gpu.indexBuffer = 0;
  gpu.indexCount = 0;
}

void GlMeshCache::collectGarbage() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      release(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace dogsim
