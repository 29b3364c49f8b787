#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace dogsim {
namespace {

constexpr int kShadowMapSize = 1024;
constexpr float kShadowAreaSize = 70.0f;
constexpr float kShadowDepth = 150.0f;
constexpr int kShadowUnit = 1;
constexpr float kShadowTexel = kShadowAreaSize / static_cast<float>(kShadowMapSize);
// Coarser copies are drawn while they stray less than half a pixel (or half
// a shadow texel) from the shape; things under a pixel across are left out.
constexpr float kMostErrorPixels = 0.5f;
constexpr float kSmallestRadiusPixels = 0.5f;
constexpr float kSmallestCasterRadius = kShadowTexel * 0.5f;
// A shadow no more than a couple of pixels across is lost in the soft edge.
constexpr float kSmallestCasterRadiusPixels = 1.0f;
constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;

constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec2 uUvScale;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadowPosition;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  // Pictures are stored top row first; mesh uvs count v from the bottom.
  vUv = vec2(aUv.x, 1.0 - aUv.y) * uUvScale;
  vShadowPosition = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kLitFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadowPosition;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform int uShadows;
uniform int uUnlit;
uniform int uAdditive;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform float uShadowStrength;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uFog;
out vec4 fragColor;

float sunVisibility(float slope) {
  vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0008 + 0.0025 * slope;
  // Four filtered taps (each already a 2x2 comparison) soften the edge.
  vec2 o = vec2(uShadowTexel * 0.75);
  float sum = texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), p.z - bias));
  sum += texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), p.z - bias));
  sum += texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), p.z - bias));
  sum += texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), p.z - bias));
  return sum * 0.25;
}

void main() {
  vec4 base = uColor * texture(uTexture, vUv);
  vec3 color = base.rgb;
  if (uUnlit == 0) {
    vec3 n = normalize(vNormal);
    float facing = dot(n, uToLight);
    // Wrapped light keeps the side away from the sun gently shaded, not black.
    float diffuse = clamp(facing * 0.8 + 0.2, 0.0, 1.0);
    float visible = 1.0;
    if (uShadows == 1) {
      // Faces turning away from the sun fade into their own shadow, so the
      // edge between lit and unlit sides of round shapes stays soft.
      float turning = smoothstep(0.0, 0.25, facing);
      visible = turning > 0.0 ? sunVisibility(1.0 - clamp(facing, 0.0, 1.0)) * turning : 0.0;
      visible = mix(1.0 - uShadowStrength, 1.0, visible);
    }
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    color = base.rgb * (ambient * 0.65 + uLightColor * diffuse * visible * 0.7);
  }
  float fog = 0.0;
  if (uFog == 1) {
    float d = distance(uCameraPosition, vWorldPosition);
    fog = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  }
  if (uAdditive == 1) {
    // Added light has no colour of its own to fog: it thins out instead.
    vec3 toCamera = normalize(uCameraPosition - vWorldPosition);
    float edge = abs(dot(normalize(vNormal), toCamera));
    float along = clamp(1.0 - vUv.y, 0.0, 1.0);
    fragColor = vec4(color, base.a * edge * along * along * (1.0 - fog));
    return;
  }
  fragColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

constexpr const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vNdc = corner * 2.0 - 1.0;
  // On the far plane: the sky fills only what the scene left uncovered.
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform int uSunDisc;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uSunCos;
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
  float up = clamp(direction.y, 0.0, 1.0);
  vec3 sky = mix(uHorizon, uTop, smoothstep(0.0, 0.55, up));
  if (uSunDisc == 1) {
    float towards = dot(direction, uToSun);
    float disc = smoothstep(uSunCos - 0.00004, uSunCos + 0.00004, towards);
    // A soft glow around the disc, strongest near it.
    float glow = pow(max(towards, 0.0), 64.0) * 0.35;
    sky = mix(sky, uSunColor, clamp(disc + glow, 0.0, 1.0));
  }
  fragColor = vec4(sky, 1.0);
}
)";

void normalMatrix(const Matrix4x4& model, float out[9]) {
  const Matrix4x4 inv = model.inverse();
  // Inverse transpose of the upper 3x3, column-major.
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) out[column * 3 + row] = inv.at(column, row);
  }
}

float determinant3(const Matrix4x4& m) {
  return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
         m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
         m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

bool casts(const MeshRenderer& renderer, float radius, float radiusPixels) {
  return renderer.castShadows && radius >= kSmallestCasterRadius &&
         radiusPixels >= kSmallestCasterRadiusPixels;
}

Vector3 rgb(Color c) { return {c.r, c.g, c.b}; }

Vector3 lightColor(const Light* light) {
  if (light == nullptr) return {0.6f, 0.6f, 0.6f};
  return rgb(light->color) * light->intensity;
}

Light* findSun() {
  for (Light* light : GameObject::findObjectsOfType<Light>()) return light;
  return nullptr;
}

Vector3 toLight(const Light* light) {
  if (light == nullptr) return Vector3{0.3f, 1.0f, -0.4f}.normalized();
  return -light->transform().forward();
}

}  // namespace

SceneRenderer::SceneRenderer(bool gles) : particles_(gles) {
  lit_.build("lit", kLitVertex, kLitFragment, gles);
  depth_.build("shadow depth", kDepthVertex, kDepthFragment, gles);
  sky_.build("sky", kSkyVertex, kSkyFragment, gles);
  glGenVertexArrays(1, &emptyVertexArray_);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  shadowsAvailable_ = shadowMap_.create(kShadowMapSize);
}

SceneRenderer::~SceneRenderer() {
  glDeleteVertexArrays(1, &emptyVertexArray_);
  glDeleteTextures(1, &whiteTexture_);
}

void SceneRenderer::draw(const RenderView& view, const RenderSettings& settings) {
  drawn_ = 0;
  shadowCasters_ = 0;
  triangles_ = 0;
  shadowTriangles_ = 0;
  if (!ready()) return;
  collect(view);
  const Light* sun = findSun();
  shadowsThisFrame_ = shadowsAvailable_ && sun != nullptr && sun->shadows;
  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  if (shadowsThisFrame_) drawShadows(view, *sun, opaque_);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(view.viewport.x, view.viewport.y, view.viewport.width, view.viewport.height);
  clearView(view);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  lit_.use();
  setFrameUniforms(view, settings, sun);
  for (const DrawItem& item : opaque_) {
    if (item.mesh != nullptr) drawItem(item);
  }
  if (view.clear == ViewClear::Sky) {
    drawSky(view, settings, sun);
    lit_.use();
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const DrawItem& item : blended_) {
    if (item.mesh != nullptr) drawItem(item);
  }
  drawAdded(added_);
  particles_.draw(view);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  meshes_.collectGarbage();
  textures_.collectGarbage();
}

void SceneRenderer::collect(const RenderView& view) {
  opaque_.clear();
  blended_.clear();
  added_.clear();
  GameObject::findObjectsOfType<MeshRenderer>(renderers_);
  for (MeshRenderer* renderer : renderers_) {
    const MeshFilter* filter = renderer->filter();
    if (filter == nullptr) continue;
    const int layer = renderer->gameObject().layer();
    if (layer < 0 || layer > 31 || (view.cullingMask & (1u << layer)) == 0) continue;
    const Bounds bounds = renderer->worldBounds();
    const float radius = bounds.extents.magnitude();
    const float distance = Vector3::distance(view.position, bounds.center);
    const float pixelsPerMetre = view.pixelsPerMetre(distance - radius);
    const float scale = renderer->transform().localToWorldMatrix().largestAxisScale();
    const bool seen = radius * pixelsPerMetre >= kSmallestRadiusPixels &&
                      (!view.frustum || view.frustum->intersects(bounds));
    const GpuMesh* gpu =
        seen ? detailFor(filter->mesh, kMostErrorPixels / std::max(scale * pixelsPerMetre, 1e-6f)) : nullptr;
    const Material& material = renderer->material;
    (material.additive      ? added_
     : material.transparent ? blended_
                            : opaque_)
        .push_back({renderer, filter, gpu, bounds, radius, scale, distance,
                    casts(*renderer, radius, radius * pixelsPerMetre)});
  }
  // Near first: what they hide is never shaded.
  std::sort(opaque_.begin(), opaque_.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
  std::sort(blended_.begin(), blended_.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

void SceneRenderer::drawShadows(const RenderView& view, const Light& light,
                                const std::vector<DrawItem>& casters) {
  const Vector3 flatForward = Vector3{view.forward.x, 0.0f, view.forward.z}.normalized();
  shadowMap_.fit(view.position + flatForward * (kShadowAreaSize * 0.35f), light.transform().forward(),
                 kShadowAreaSize, kShadowDepth);
  shadowMap_.bindForWriting();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  depth_.use();
  depth_.set("uLightViewProjection", shadowMap_.lightViewProjection());
  // What lies outside the light's box leaves no mark in the map.
  const Frustum lightBox = Frustum::fromMatrix(shadowMap_.lightViewProjection());
  for (const DrawItem& item : casters) {
    if (!item.casts || !lightBox.intersects(item.bounds)) {
      continue;
    }
    const GpuMesh* mesh = detailFor(item.filter->mesh, kShadowTexel * 0.5f / std::max(item.scale, 1e-6f));
    if (mesh == nullptr) continue;
    ++shadowCasters_;
    shadowTriangles_ += mesh->indexCount / 3;
    depth_.set("uModel", item.renderer->transform().localToWorldMatrix());
    glBindVertexArray(mesh->vertexArray);
    glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::drawAdded(const std::vector<DrawItem>& added) {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glDisable(GL_CULL_FACE);
  lit_.set("uAdditive", 1);
  for (const DrawItem& item : added) {
    if (item.mesh != nullptr) drawItem(item);
  }
  lit_.set("uAdditive", 0);
  glEnable(GL_CULL_FACE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void SceneRenderer::clearView(const RenderView& view) {
  // The clear keeps to the viewport, so cameras sharing the screen keep each other's pixels.
  glEnable(GL_SCISSOR_TEST);
  glScissor(view.viewport.x, view.viewport.y, view.viewport.width, view.viewport.height);
  glDepthMask(GL_TRUE);
  glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
  switch (view.clear) {
    case ViewClear::Sky:
      // The sky is drawn after the opaque meshes, over every pixel they left.
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case ViewClear::Color:
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case ViewClear::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case ViewClear::Nothing:
      break;
  }
  glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::drawSky(const RenderView& view, const RenderSettings& settings, const Light* sun) {
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  sky_.use();
  sky_.set("uInverseViewProjection", view.viewProjection().inverse());
  sky_.set("uCameraPosition", view.position);
  sky_.set("uTop", rgb(settings.skyTopColor));
  sky_.set("uHorizon", rgb(settings.skyHorizonColor));
  sky_.set("uSunDisc", settings.sunDisc ? 1 : 0);
  sky_.set("uToSun", toLight(sun));
  sky_.set("uSunColor", rgb(settings.sunDiscColor));
  sky_.set("uSunCos", std::cos(settings.sunDiscDegrees * 0.5f * kRadiansPerDegree));
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

void SceneRenderer::setFrameUniforms(const RenderView& view, const RenderSettings& settings,
                                     const Light* light) {
  lit_.set("uViewProjection", view.viewProjection());
  lit_.set("uLightViewProjection", shadowMap_.lightViewProjection());
  lit_.set("uTexture", 0);
  lit_.set("uShadowMap", kShadowUnit);
  lit_.set("uShadowTexel", 1.0f / static_cast<float>(kShadowMapSize));
  lit_.set("uToLight", toLight(light));
  lit_.set("uLightColor", lightColor(light));
  lit_.set("uShadowStrength", light != nullptr ? std::clamp(light->shadowStrength, 0.0f, 1.0f) : 0.0f);
  lit_.set("uAmbientSky", rgb(settings.ambientSkyColor));
  lit_.set("uAmbientGround", rgb(settings.ambientGroundColor));
  lit_.set("uCameraPosition", view.position);
  lit_.set("uFogColor", rgb(settings.fogColor));
  lit_.set("uFogRange", settings.fogStartDistance, settings.fogEndDistance);
  lit_.set("uFog", settings.fog ? 1 : 0);
  lit_.set("uAdditive", 0);
  shadowMap_.bindForReading(kShadowUnit);
}

void SceneRenderer::drawItem(const DrawItem& item) {
  const MeshRenderer& renderer = *item.renderer;
  const Matrix4x4& model = renderer.transform().localToWorldMatrix();
  float normals[9];
  normalMatrix(model, normals);
  lit_.set("uModel", model);
  lit_.setMatrix3("uNormalMatrix", normals);
  lit_.set("uColor", renderer.material.color);
  lit_.set("uUvScale", renderer.material.textureScale.x, renderer.material.textureScale.y);
  lit_.set("uUnlit", renderer.material.unlit ? 1 : 0);
  lit_.set("uShadows", shadowsThisFrame_ && renderer.receiveShadows ? 1 : 0);
  GLuint texture = textures_.get(renderer.material.texture, GlTextureCache::Wrap::Repeat);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture != 0 ? texture : whiteTexture_);
  // Front faces wind clockwise on screen; a mirroring scale flips them.
  glFrontFace(determinant3(model) < 0.0f ? GL_CCW : GL_CW);
  glBindVertexArray(item.mesh->vertexArray);
  glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  ++drawn_;
  triangles_ += item.mesh->indexCount / 3;
}

const GpuMesh* SceneRenderer::detailFor(const std::shared_ptr<Mesh>& mesh, float allowedError) {
  const Mesh* chosen = mesh.get();
  const std::shared_ptr<const Mesh>* coarsest = nullptr;
  while (const std::shared_ptr<const Mesh>& coarser = chosen->coarser()) {
    if (coarser->shapeError > allowedError) break;
    coarsest = &coarser;
    chosen = coarser.get();
  }
  return coarsest != nullptr ? meshes_.get(*coarsest) : meshes_.get(mesh);
}

}  // namespace dogsim
