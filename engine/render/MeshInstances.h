#pragma once
// MeshInstances: what differs between the meshes of one draw call (each one's place, facing, colour,
// emission, rim and texture mapping), gathered for a whole view and uploaded in one buffer, so that
// every run of instances of one mesh is drawn with a single instanced call. The mesh shaders read
// them as per-instance vertex attributes 3 to 13.
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/math/Math.h"

namespace engine {

struct Material;

class MeshInstances {
public:
    /// One mesh's per-instance attributes, as the shaders lay them out.
    struct Instance {
        glm::mat4 model;        // mesh space → world
        glm::mat3 normal;       // mesh normals → world directions
        Color color;
        Vec3 emission;
        Vec4 rim;               // colour × intensity, power
        Vec4 uvTransform;       // scale, offset
    };
    /// The first attribute location of an instance.
    static constexpr GLuint kFirstLocation = 3;

    /// Needs a current GL context.
    MeshInstances();
    ~MeshInstances();
    MeshInstances(const MeshInstances&) = delete;
    MeshInstances& operator=(const MeshInstances&) = delete;

    /// Forgets the instances of the last view.
    void Clear() { _instances.clear(); }
    /// Adds an instance; its index.
    size_t Add(const glm::mat4& model, const glm::mat3& normal, const Material& material, Vec4 rim);
    size_t Count() const { return _instances.size(); }
    /// Puts the instances on the GPU (once per view, before drawing).
    void Upload();
    /// Points the bound vertex array's instance attributes at the instances from first on.
    void Point(size_t first) const;

private:
    GLuint _buffer = 0;
    size_t _capacity = 0;  // instances the GPU buffer holds
    std::vector<Instance> _instances;
};

} // namespace engine
