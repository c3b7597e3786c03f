#pragma once

#include <GLES3/gl3.h>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <unordered_map>

namespace Engine {

/// A linked GLSL ES 3.00 program with its uniform locations looked up once each. Needs a current
/// GL context for its whole life. Compile or link errors throw std::runtime_error with the log.
class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(_program); }
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const glm::mat4& value);

private:
    GLint Location(const char* name);

    GLuint _program = 0;
    std::unordered_map<std::string, GLint> _locations;
};

}  // namespace Engine
