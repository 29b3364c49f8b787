#include "platform/render/ui_renderer.h"

#include <cstddef>
#include <cstdint>

#include "platform/render/font_library.h"
#include "platform/render/gl_buffer_offset.h"

namespace dogsim {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// GLES 3.0 has no base-vertex draws: large lists move the attribute
// pointers to each command's first vertex instead.
void pointAttributesAt(unsigned int firstVertex) {
  const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
  const std::uintptr_t base = static_cast<std::uintptr_t>(firstVertex) * sizeof(ImDrawVert);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, glBufferOffset(base + offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, glBufferOffset(base + offsetof(ImDrawVert, uv)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        glBufferOffset(base + offsetof(ImDrawVert, col)));
}

ImTextureID toTextureId(GLuint name) {
  // ImGui names a texture by a pointer-sized id.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(name));
}
GLuint fromTextureId(ImTextureID id) { return static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(id)); }

}  // namespace

UiRenderer::UiRenderer(std::shared_ptr<FontLibrary> fonts, GlTextureCache& textures, bool gles)
    : fonts_(std::move(fonts)),
      textures_(textures),
      painter_(*fonts_, [this](const std::shared_ptr<const Texture2D>& texture) {
        return toTextureId(textures_.get(texture, GlTextureCache::Wrap::Clamp));
      }) {
  program_.build("ui", kVertex, kFragment, gles);
  uploadFontAtlas();
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  pointAttributesAt(0);
  glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
  glDeleteTextures(1, &fontTexture_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

void UiRenderer::uploadFontAtlas() {
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  fonts_->alphaPixels(&pixels, &width, &height);
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  // One channel on the GPU, read as white with that coverage as alpha.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  fonts_->atlas().SetTexID(toTextureId(fontTexture_));
}

void UiRenderer::draw(int width, int height) {
  const ImDrawList& list = painter_.drawList();
  if (list.IdxBuffer.Size == 0 || !program_.valid()) return;
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  program_.use();
  program_.set("uTexture", 0);
  program_.set("uProjection", Matrix4x4::orthographic(0.0f, static_cast<float>(width),
                                                      static_cast<float>(height), 0.0f, -1.0f, 1.0f));
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
               list.VtxBuffer.Data, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(list.IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
               list.IdxBuffer.Data, GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  unsigned int boundVertex = 0;
  pointAttributesAt(0);
  for (const ImDrawCmd& cmd : list.CmdBuffer) {
    if (cmd.ElemCount == 0 || cmd.UserCallback != nullptr) continue;
    const ImVec4& clip = cmd.ClipRect;
    if (clip.z <= clip.x || clip.w <= clip.y) continue;
    glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(static_cast<float>(height) - clip.w),
              static_cast<GLsizei>(clip.z - clip.x), static_cast<GLsizei>(clip.w - clip.y));
    glBindTexture(GL_TEXTURE_2D, fromTextureId(cmd.TextureId));
    if (cmd.VtxOffset != boundVertex) {
      boundVertex = cmd.VtxOffset;
      pointAttributesAt(boundVertex);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                   sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                   glBufferOffset(static_cast<std::uintptr_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)));
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace dogsim
