/*
 * Redirects drawing into multisampled renderbuffers and resolves them into the framebuffer that
 * was bound before. The constructor settles the sample count, Begin notes the bound framebuffer
 * and binds its own, and End blits the colour back and restores the binding. If the driver refuses
 * at either stage, the sample count becomes 0 and Begin leaves the binding as it was.
 */
#include "engine/render/MultisampleTarget.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
/// The colour format of framebuffer's colour buffer as far as a resolve needs it to match: with or
/// without alpha (GLES resolves only between buffers of one format).
GLenum ColorFormatOf(GLint framebuffer) {
    GLint alpha = 8;
    // The default framebuffer has no numbered attachments, and desktop GL and GLES name its back
    // buffer differently.
    GLenum attachment = framebuffer ? GL_COLOR_ATTACHMENT0 : epoxy_is_desktop_gl() ? GL_BACK_LEFT : GL_BACK;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    return alpha > 0 ? GL_RGBA8 : GL_RGB8;
}
} // namespace

MultisampleTarget::MultisampleTarget(int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    _samples = std::min(samples, static_cast<int>(most));
    // A single sample per pixel smooths nothing, so it counts as no multisampling.
    if (_samples < 2) {
        Log::Warning("No multisampling on this driver: edges are smoothed by a filter instead");
        _samples = 0;
    }
}

MultisampleTarget::~MultisampleTarget() { Free(); }

void MultisampleTarget::Free() {
    // GL ignores the name 0 here, so this may run before anything was made or twice in a row.
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
    _framebuffer = _color = _depth = 0;
}

void MultisampleTarget::Begin(int width, int height) {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_target);
    if (!_samples || width <= 0 || height <= 0) return;
    if (!_framebuffer || width != _width || height != _height) {
        Free();
        _width = width;
        _height = height;
        glGenRenderbuffers(1, &_color);
        glBindRenderbuffer(GL_RENDERBUFFER, _color);
        // ColorFormatOf asks about the bound draw framebuffer, so this must come before the new
        // one is bound below.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, ColorFormatOf(_target), width, height);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("The multisampled framebuffer is not complete on this driver: edges are smoothed by a filter instead");
            Free();
            // With 0 samples later calls to Begin return early, so the failed setup is not tried
            // again each frame.
            _samples = 0;
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_target));
            return;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void MultisampleTarget::End() {
    if (!_framebuffer) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(_target));
    // Blitting from a multisampled to a single-sampled framebuffer averages the samples; source
    // and target rectangles are the same size, as a resolve needs. Depth is not carried over.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Sets the read binding back as well, which still points at the multisampled framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_target));
}

} // namespace engine
