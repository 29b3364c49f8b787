#pragma once

#include <memory>
#include <vector>

#include "platform/render/gl_mesh_cache.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_texture_cache.h"
#include "platform/render/particle_renderer.h"
#include "platform/render/render_view.h"
#include "platform/render/shadow_map.h"

namespace dogsim {

class Light;
class MeshFilter;
class MeshRenderer;
class RenderSettings;

/// Draws the 3D scene of every loaded scene: the sun's shadow map, the sky
/// gradient (with the sun's disc when the settings ask), opaque meshes, then
/// blended ones from far to near and additive ones (light beams), with
/// ambient light and distance fog.
class SceneRenderer {
 public:
  explicit SceneRenderer(bool gles);

  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  bool ready() const { return lit_.valid() && depth_.valid() && sky_.valid(); }

  /// Draws into the view's viewport of the currently bound frame target.
  void draw(const RenderView& view, const RenderSettings& settings);
  GlTextureCache& textures() { return textures_; }
  ParticleRenderer& particles() { return particles_; }
  /// Meshes drawn in the last view (for statistics and tests).
  int drawnLastFrame() const { return drawn_; }
  /// Meshes drawn into the sun's shadow map in the last view.
  int shadowCastersLastFrame() const { return shadowCasters_; }
  /// Triangles sent in the last view, to the screen and to the shadow map.
  long trianglesLastFrame() const { return triangles_; }
  long shadowTrianglesLastFrame() const { return shadowTriangles_; }

 private:
  struct DrawItem {
    MeshRenderer* renderer;
    const MeshFilter* filter;
    /// The copy drawn on screen; null when out of view or not drawable.
    const GpuMesh* mesh;
    Bounds bounds;
    float radius;
    float scale;
    float distance;
    bool casts;
  };

  void collect(const RenderView& view);
  void drawShadows(const RenderView& view, const Light& light, const std::vector<DrawItem>& casters);
  /// Additive meshes (light beams) over everything drawn so far.
  void drawAdded(const std::vector<DrawItem>& added);
  void clearView(const RenderView& view);
  void drawSky(const RenderView& view, const RenderSettings& settings, const Light* sun);
  void setFrameUniforms(const RenderView& view, const RenderSettings& settings, const Light* light);
  void drawItem(const DrawItem& item);
  /// The coarsest copy of the mesh whose shape stays within `allowedError`
  /// (mesh units), or null when the mesh cannot be drawn.
  const GpuMesh* detailFor(const std::shared_ptr<Mesh>& mesh, float allowedError);

  GlProgram lit_;
  GlProgram depth_;
  GlProgram sky_;
  GLuint emptyVertexArray_ = 0;
  GLuint whiteTexture_ = 0;
  ShadowMap shadowMap_;
  bool shadowsAvailable_ = false;
  bool shadowsThisFrame_ = false;
  GlMeshCache meshes_;
  GlTextureCache textures_;
  ParticleRenderer particles_;
  int drawn_ = 0;
  int shadowCasters_ = 0;
  long triangles_ = 0;
  long shadowTriangles_ = 0;
  // Kept across frames so a steady frame reuses their storage.
  std::vector<MeshRenderer*> renderers_;
  std::vector<DrawItem> opaque_;
  std::vector<DrawItem> blended_;
  std::vector<DrawItem> added_;
};

}  // namespace dogsim
