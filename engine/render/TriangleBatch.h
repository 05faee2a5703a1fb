#pragma once
// TriangleBatch: collects coloured, textured triangles and draws them with as few draw calls as the
// textures allow (one per run of the same texture). UI elements, particles and blob shadows go
// through it. The vertex storage is kept between frames, so steady frames do not allocate.
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "engine/math/Math.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class TriangleBatch {
public:
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        Color color;
    };

    /// Needs a current GL context; es: the context is GLES 3.0.
    explicit TriangleBatch(bool es);
    ~TriangleBatch();
    TriangleBatch(const TriangleBatch&) = delete;
    TriangleBatch& operator=(const TriangleBatch&) = delete;

    /// Starts drawing through matrix (position → clip space); each draw call adds one to *drawCalls.
    void Begin(const glm::mat4& matrix, int* drawCalls);
    /// The texture for the triangles that follow (drawing what came before when it changes).
    void SetTexture(GLuint texture);
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    /// Adds triangles a, b, c and a, c, d.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    /// Draws what is pending.
    void Flush();

private:
    ShaderProgram _shader;
    GLint _matrixLocation;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    size_t _bufferCapacity = 0;  // vertices the GPU buffer holds
    std::vector<Vertex> _vertices;
    GLuint _texture = 0;
    int* _drawCalls = nullptr;
};

} // namespace engine
