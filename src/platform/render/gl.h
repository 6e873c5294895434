#pragma once
// The GL entry points: GLES 3.0 as WebGL 2 in a browser, libepoxy's loader everywhere else.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// Desktop GL names that code uses only when it runs on desktop GL; GLES's headers lack them.
#ifndef GL_POINT_SIZE_RANGE
#define GL_POINT_SIZE_RANGE 0x0B12
#endif
#ifndef GL_PROGRAM_POINT_SIZE
#define GL_PROGRAM_POINT_SIZE 0x8642
#endif
#else
#include <epoxy/gl.h>
#endif
