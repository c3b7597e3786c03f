/*
 * Compiles two shader stages, links them into a program and sets its uniforms by name.
 * Construction either yields a linked program or throws with the driver's log. Each Set overload
 * goes through Location, which asks GL for a name once and then answers from the map. The values
 * go to whichever program is current, so Use must come before Set.
 */
#include "engine/render/gl/GlProgram.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

namespace Engine {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length includes the terminating null and is 0 when there is no log; at least one
    // character keeps the buffer non-empty.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

GLuint Compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader object, so it is read before the delete.
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // Deleting an attached shader only marks it: GL keeps it until the program is deleted, so
    // nothing else has to track the two stages.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(_program, true);
        // The destructor does not run when a constructor throws, so the program is released here.
        glDeleteProgram(_program);
        throw std::runtime_error("shader program does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(_program);
}

GLint GlProgram::Location(const char* name) {
    auto found = _locations.find(name);
    if (found != _locations.end()) return found->second;
    GLint location = glGetUniformLocation(_program, name);
    // A name the program lacks gives -1, which is remembered as well; GL silently ignores a
    // uniform set at -1.
    _locations.emplace(name, location);
    return location;
}

void GlProgram::Set(const char* name, int value) {
    glUniform1i(Location(name), value);
}
void GlProgram::Set(const char* name, float value) {
    glUniform1f(Location(name), value);
}
void GlProgram::Set(const char* name, const glm::vec2& value) {
    glUniform2fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::vec3& value) {
    glUniform3fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::vec4& value) {
    glUniform4fv(Location(name), 1, glm::value_ptr(value));
}
// GL_FALSE means no transpose: glm stores matrices column by column, as GL expects.
void GlProgram::Set(const char* name, const glm::mat3& value) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::mat4& value) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace Engine
