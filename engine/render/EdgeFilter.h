#pragma once
// EdgeFilter: smooths edges where multisampling costs too much (on software renderers, where it
// costs several times the frame). The frame's 3D view is drawn into a texture the size of the
// screen, with a depth buffer of its own, and then copied into the framebuffer bound when the frame
// began by one full-screen pass that blends pixels at a sharp change of brightness along the edge
// they lie on: the steps of a slanted edge come out in intermediate colours, flat areas unchanged.
#include <epoxy/gl.h>

#include "engine/render/ShaderProgram.h"

namespace engine {

class EdgeFilter {
public:
    /// Needs a current GL context; es: the context is GLES 3.0.
    explicit EdgeFilter(bool es);
    ~EdgeFilter();
    EdgeFilter(const EdgeFilter&) = delete;
    EdgeFilter& operator=(const EdgeFilter&) = delete;

    /// Makes its texture the draw target for a frame of width × height pixels (remade when the
    /// size changed).
    void Begin(int width, int height);
    /// Draws the texture, smoothed, into the framebuffer bound at Begin, and binds that one again.
    void End();

private:
    void Free();

    ShaderProgram _shader;
    GLuint _vertexArray = 0;  // none of the pass's vertices come from buffers
    int _width = 0;
    int _height = 0;
    GLuint _framebuffer = 0;
    GLuint _color = 0;  // texture
    GLuint _depth = 0;  // renderbuffer
    GLint _target = 0;  // the framebuffer bound at Begin
};

} // namespace engine
