#pragma once
// The GL entry points: GLES 3.0 as WebGL 2 in a browser, libepoxy's loader everywhere else.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
