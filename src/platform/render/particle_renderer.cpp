#include "platform/render/particle_renderer.h"

#include <cstddef>

#include "platform/engine/game_object.h"
#include "platform/render/gl_buffer_offset.h"
#include "platform/render/particle_system.h"

namespace dogsim {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float edge = 1.0 - smoothstep(0.55, 1.0, length(vCorner));
  if (edge <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

}  // namespace

ParticleRenderer::ParticleRenderer(bool gles) {
  program_.build("particles", kVertex, kFragment, gles);
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, glBufferOffset(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, glBufferOffset(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, glBufferOffset(offsetof(Vertex, r)));
  glBindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
}

void ParticleRenderer::appendSystems(const RenderView& view) {
  const Vector3 right{view.view.at(0, 0), view.view.at(0, 1), view.view.at(0, 2)};
  const Vector3 up{view.view.at(1, 0), view.view.at(1, 1), view.view.at(1, 2)};
  for (const ParticleSystem* system : GameObject::findObjectsOfType<ParticleSystem>()) {
    const int layer = system->gameObject().layer();
    if (layer < 0 || layer > 31 || (view.cullingMask & (1u << layer)) == 0) continue;
    if (system->particleCount() == 0) continue;
    if (view.frustum && !view.frustum->intersects(system->worldBounds())) continue;
    const Matrix4x4 toWorld = system->simulationToWorld();
    for (const ParticleSystem::Particle& p : system->particles()) {
      const Vector3 center = toWorld.multiplyPoint(p.position);
      const Vector3 r = right * (p.size * 0.5f);
      const Vector3 u = up * (p.size * 0.5f);
      const Color c = p.color;
      const Vector3 corners[4] = {center - r - u, center + r - u, center + r + u, center - r + u};
      const float cu[4] = {-1, 1, 1, -1};
      const float cv[4] = {-1, -1, 1, 1};
      for (int i : {0, 1, 2, 0, 2, 3}) {
        vertices_.push_back({corners[i].x, corners[i].y, corners[i].z, cu[i], cv[i], c.r, c.g, c.b, c.a});
      }
      ++drawn_;
    }
  }
}

void ParticleRenderer::draw(const RenderView& view) {
  drawn_ = 0;
  vertices_.clear();
  if (!program_.valid()) return;
  appendSystems(view);
  if (vertices_.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  program_.set("uViewProjection", view.viewProjection());
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace dogsim
