/*
 * Keeps one GPU buffer that programs read through a shared binding point. Attach links a program
 * to that point, and Upload replaces the buffer's contents for the draws that follow.
 */
#include "engine/render/FrameUniforms.h"

#include <stdexcept>

namespace engine {

FrameUniforms::FrameUniforms() {
    glGenBuffers(1, &_buffer);
    glBindBuffer(GL_UNIFORM_BUFFER, _buffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(Block), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

FrameUniforms::~FrameUniforms() { glDeleteBuffers(1, &_buffer); }

void FrameUniforms::Attach(GLuint program) {
    GLuint index = glGetUniformBlockIndex(program, "Frame");
    // The index is also invalid when the linker dropped the block because the shader never uses
    // it.
    if (index == GL_INVALID_INDEX) throw std::runtime_error("a mesh shader has no uniform block \"Frame\"");
    glUniformBlockBinding(program, index, kBinding);
}

void FrameUniforms::Upload(const Block& block) {
    glBindBuffer(GL_UNIFORM_BUFFER, _buffer);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(Block), &block);
    glBindBufferBase(GL_UNIFORM_BUFFER, kBinding, _buffer);
}

} // namespace engine
