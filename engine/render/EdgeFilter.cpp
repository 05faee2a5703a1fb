/*
 * Redirects a frame's drawing into a texture and then draws that texture through the edge shader
 * into the framebuffer that was bound before. Begin and End go in pairs around the 3D drawing:
 * Begin records the target that End binds again. The texture, depth buffer and framebuffer are
 * kept between frames and remade together when the size changes.
 */
#include "engine/render/EdgeFilter.h"

#include "engine/base/Log.h"
#include "engine/render/Shaders.h"

namespace engine {

EdgeFilter::EdgeFilter(bool es)
    : _shader("edge filter", ShaderSource(kScreenVertexShader, es).c_str(), ShaderSource(kEdgeFilterFragmentShader, es).c_str()) {
    _shader.Use();
    // Texture unit 0, the one End binds the colour texture to.
    glUniform1i(_shader.Uniform("uFrame"), 0);
    glGenVertexArrays(1, &_vertexArray);
}

EdgeFilter::~EdgeFilter() {
    Free();
    glDeleteVertexArrays(1, &_vertexArray);
}

// GL ignores the name 0 when deleting, so this also works before anything was made. Zeroing the
// names is what makes Begin build new ones.
void EdgeFilter::Free() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteTextures(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
    _framebuffer = _color = _depth = 0;
}

void EdgeFilter::Begin(int width, int height) {
    // Read before anything below binds this filter's own framebuffer, or End would draw to the
    // wrong place.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_target);
    if (width <= 0 || height <= 0) return;
    if (!_framebuffer || width != _width || height != _height) {
        Free();
        _width = width;
        _height = height;
        glGenTextures(1, &_color);
        glBindTexture(GL_TEXTURE_2D, _color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);  // read texel by texel
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        // An incomplete framebuffer is only logged; the frame goes on with it.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Warning("The framebuffer of the 3D view is not complete on this driver");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void EdgeFilter::End() {
    if (!_framebuffer) return;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_target));
    // The 3D drawing may have left these on, and each could drop or mix pixels of the copy. They
    // stay off after End.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    _shader.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _color);
    glBindVertexArray(_vertexArray);
    // No vertex attributes are set up, so the vertex shader has to place the three corners by
    // itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

} // namespace engine
