/*
 * Vertices pile up in CPU memory and go to GL in one draw per flush. SetTexture flushes when the
 * texture changes, and the two Add methods only append, so a texture must be set before its
 * triangles. The caller finishes with Flush: triangles still pending at the next Begin are
 * dropped.
 */
#include "engine/render/TriangleBatch.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Shaders.h"

namespace engine {

TriangleBatch::TriangleBatch(bool es)
    : _shader("batch", ShaderSource(kBatchVertexShader, es).c_str(), ShaderSource(kBatchFragmentShader, es).c_str()),
      _matrixLocation(_shader.Uniform("uMatrix")) {
    _shader.Use();
    // The sampler reads unit 0, where Flush binds the texture; the program keeps the value, so
    // setting it once is enough.
    glUniform1i(_shader.Uniform("uTexture"), 0);
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment, so the buffer has to be bound
    // before the attribute pointers are set.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

TriangleBatch::~TriangleBatch() {
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void TriangleBatch::Begin(const glm::mat4& matrix, int* drawCalls) {
    _vertices.clear();
    _texture = 0;
    _drawCalls = drawCalls;
    _shader.Use();
    glUniformMatrix4fv(_matrixLocation, 1, GL_FALSE, glm::value_ptr(matrix));
}

void TriangleBatch::SetTexture(GLuint texture) {
    if (texture == _texture) return;
    Flush();
    _texture = texture;
}

void TriangleBatch::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    _vertices.push_back(a);
    _vertices.push_back(b);
    _vertices.push_back(c);
}

void TriangleBatch::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void TriangleBatch::Flush() {
    if (_vertices.empty()) return;
    // Another program may have been made current since Begin; the matrix is stored in this one and
    // is still set.
    _shader.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const auto bytes = static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex));
    // A fresh store each time (the driver recycles it), so no draw still reading the last one waits.
    _bufferCapacity = std::max(_bufferCapacity, _vertices.capacity());
    // Sized by the largest capacity so far, not the current count, so the store stops growing once
    // the batches do.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_bufferCapacity * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _vertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
    if (_drawCalls) ++*_drawCalls;
    _vertices.clear();
}

} // namespace engine
