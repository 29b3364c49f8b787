#include "platform/render/gl_program.h"

#include <vector>

#include "platform/engine/log.h"

namespace dogsim {
namespace {

std::string prefix(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
              : "#version 330 core\n";
}

GLuint compile(std::string_view name, GLenum type, const std::string& source) {
  GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> info(static_cast<std::size_t>(std::max(1, length)));
  glGetShaderInfoLog(shader, length, nullptr, info.data());
  Log::error("Shader '" + std::string(name) + "' failed to compile: " + info.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_ != 0) glDeleteProgram(program_);
}

bool GlProgram::build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                      bool gles) {
  GLuint vertex = compile(name, GL_VERTEX_SHADER, prefix(gles) + std::string(vertexBody));
  GLuint fragment = compile(name, GL_FRAGMENT_SHADER, prefix(gles) + std::string(fragmentBody));
  if (vertex == 0 || fragment == 0) {
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char info[1024] = {};
    glGetProgramInfoLog(program, sizeof info, nullptr, info);
    Log::error("Shader '" + std::string(name) + "' failed to link: " + info);
    glDeleteProgram(program);
    return false;
  }
  program_ = program;
  uniforms_.clear();
  return true;
}

GLint GlProgram::uniform(const char* uniformName) {
  auto it = uniforms_.find(std::string_view(uniformName));
  if (it != uniforms_.end()) return it->second;
  GLint location = glGetUniformLocation(program_, uniformName);
  uniforms_.emplace(uniformName, location);
  return location;
}

void GlProgram::set(const char* uniformName, int value) { glUniform1i(uniform(uniformName), value); }
void GlProgram::set(const char* uniformName, float value) { glUniform1f(uniform(uniformName), value); }
void GlProgram::set(const char* uniformName, Vector3 value) {
  glUniform3f(uniform(uniformName), value.x, value.y, value.z);
}
void GlProgram::set(const char* uniformName, Color value) {
  glUniform4f(uniform(uniformName), value.r, value.g, value.b, value.a);
}
void GlProgram::set(const char* uniformName, float x, float y) { glUniform2f(uniform(uniformName), x, y); }
void GlProgram::set(const char* uniformName, const Matrix4x4& value) {
  glUniformMatrix4fv(uniform(uniformName), 1, GL_FALSE, value.m.data());
}
void GlProgram::setMatrix3(const char* uniformName, const float* columnMajor9) {
  glUniformMatrix3fv(uniform(uniformName), 1, GL_FALSE, columnMajor9);
}

}  // namespace dogsim
