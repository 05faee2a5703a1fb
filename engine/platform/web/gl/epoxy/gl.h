// The renderer's GL header in the browser build: the browser's WebGL 2, which emscripten offers as
// OpenGL ES 3.0 without any loader. This folder comes first on the web build's include path, so the
// renderer includes the same header in both builds; it only ever draws on an ES context here.
#pragma once
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }

// Names of desktop GL that the renderer's desktop branches use (never taken here), so that they compile.
#ifndef GL_BACK_LEFT
#define GL_BACK_LEFT 0x0402
#endif
