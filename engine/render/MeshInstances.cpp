/*
 * Collects per-instance data on the CPU, sends it to one GL buffer and aims vertex attributes at a
 * chosen part of it. For each view the order is Clear, Add for every mesh, Upload, then Point
 * before each instanced draw. Instances must be added in draw order, because a draw reads a
 * consecutive run starting at first.
 */
#include "engine/render/MeshInstances.h"

#include <algorithm>
#include <cstddef>

#include "engine/graphics/Material.h"

namespace engine {

MeshInstances::MeshInstances() { glGenBuffers(1, &_buffer); }

MeshInstances::~MeshInstances() { glDeleteBuffers(1, &_buffer); }

size_t MeshInstances::Add(const glm::mat4& model, const glm::mat3& normal, const Material& material, Vec4 rim) {
    _instances.push_back(Instance{model, normal, material.color, Vec3(material.emission), rim,
                                  Vec4(material.textureScale, material.textureOffset)});
    return _instances.size() - 1;
}

void MeshInstances::Upload() {
    if (_instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    // A fresh store each view (the driver recycles it), so no draw still reading the last one waits.
    _capacity = std::max(_capacity, _instances.capacity());
    // Sized by capacity, not count, so the store keeps one size between views until the vector
    // grows; only the live instances are copied in.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)), _instances.data());
}

void MeshInstances::Point(size_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    // glDrawElementsInstanced starts at instance 0, so the run's start goes into the attribute
    // offsets instead.
    const size_t base = first * sizeof(Instance);
    GLuint location = kFirstLocation;
    auto attribute = [&](GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offset));
        // Steps once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
        ++location;
    };
    // A matrix takes one location per column: model 3 to 6, normal 7 to 9, then colour 10,
    // emission 11, rim 12 and texture mapping 13.
    for (int column = 0; column < 4; ++column) attribute(4, offsetof(Instance, model) + sizeof(Vec4) * static_cast<size_t>(column));
    for (int column = 0; column < 3; ++column) attribute(3, offsetof(Instance, normal) + sizeof(Vec3) * static_cast<size_t>(column));
    attribute(4, offsetof(Instance, color));
    attribute(3, offsetof(Instance, emission));
    attribute(4, offsetof(Instance, rim));
    attribute(4, offsetof(Instance, uvTransform));
}

} // namespace engine
