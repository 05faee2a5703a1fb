#pragma once
// FrameUniforms: the uniform block "Frame" of the mesh shaders: what every mesh of a camera's view
// shares (the view-projection matrix, the camera's position and facing, the light, the ambient and the fog),
// uploaded once per camera and frame into one buffer bound at its own binding point.
#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "engine/math/Math.h"

namespace engine {

class FrameUniforms {
public:
    /// The block's layout (std140: every member a multiple of 16 bytes).
    struct Block {
        glm::mat4 viewProjection{1};
        Vec4 cameraPosition{0};  // xyz
        Vec4 cameraForward{0, 0, 1, 0};
        Vec4 lightDirection{0, -1, 0, 0};
        Vec4 lightColor{0};
        Vec4 ambient{0};
        Vec4 fog{0, 1, 0, 0};  // start, end, 1 with fog or 0 without
        Vec4 fogColor{0};
    };
    /// The binding point the block is bound at.
    static constexpr GLuint kBinding = 0;

    /// Needs a current GL context.
    FrameUniforms();
    ~FrameUniforms();
    FrameUniforms(const FrameUniforms&) = delete;
    FrameUniforms& operator=(const FrameUniforms&) = delete;

    /// Ties program's block "Frame" to the binding point.
    static void Attach(GLuint program);
    /// Uploads block and binds the buffer to the binding point.
    void Upload(const Block& block);

private:
    GLuint _buffer = 0;
};

} // namespace engine
