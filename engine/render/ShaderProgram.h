#pragma once
// ShaderProgram: a linked GLSL program (vertex and fragment stage) and its uniform locations.
#include <string>

#include <epoxy/gl.h>

namespace engine {

class ShaderProgram {
public:
    /// Compiles and links the two stages; throws std::runtime_error with the driver's log (naming
    /// `name`) when either fails.
    ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Makes it the current program.
    void Use() const { glUseProgram(_program); }
    /// The GL program object.
    GLuint id() const { return _program; }
    /// The location of a uniform (-1 when the program has none of that name).
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    GLuint _program = 0;
};

} // namespace engine
