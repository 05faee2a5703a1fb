#pragma once
// MultisampleTarget: an off-screen framebuffer with several samples a pixel (colour and depth), the
// size of the screen, that the renderer draws a frame into and then resolves into the framebuffer
// that was bound when the frame began (the window's, or the one a test reads). Edges come out
// smooth the same way in a window and in screenshots. Where the driver has no multisampling, or its
// multisampled framebuffer is not complete, it stands aside (samples() is 0).
#include <epoxy/gl.h>

namespace engine {

class MultisampleTarget {
public:
    /// Needs a current GL context; samples: wanted samples a pixel (fewer where the driver allows fewer).
    explicit MultisampleTarget(int samples);
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    /// Samples a pixel it draws with (0: it stands aside).
    int samples() const { return _samples; }
    /// Makes it the draw target for a frame of width × height pixels (remade when the size changed).
    void Begin(int width, int height);
    /// Resolves the frame into the framebuffer bound at Begin, and binds that one again.
    void End();

private:
    void Free();

    int _samples = 0;
    int _width = 0;
    int _height = 0;
    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
    GLint _target = 0;  // the framebuffer bound at Begin
};

} // namespace engine
