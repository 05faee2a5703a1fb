/*
 * Compiles two GLSL stages and links them in the constructor, so an object holds a linked program
 * or construction throws after deleting the GL objects it made.
 */
#include "engine/render/ShaderProgram.h"

#include <stdexcept>

namespace engine {

namespace {

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[2048] = {};
    // Read before the shader is deleted, as its log goes with it; longer logs are cut to 2047
    // characters.
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error("shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             ") does not compile: " + log);
}

} // namespace

ShaderProgram::ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // A bare GL name has no destructor to free it when the fragment stage throws.
        glDeleteShader(vertex);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // Attached shaders are only flagged here and go with the program, so both outcomes below are
    // covered.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return;
    char log[2048] = {};
    glGetProgramInfoLog(_program, sizeof log, nullptr, log);
    // The destructor does not run when the constructor throws.
    glDeleteProgram(_program);
    throw std::runtime_error("shader '" + name + "' does not link: " + log);
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(_program); }

} // namespace engine
