#pragma once
#include "platform/render/gl_surface.h"

namespace tctest {

// Readies a test program to draw offscreen, once: Mesa's shader cache in a fresh temporary folder
// (removed at exit) and the software driver kept loaded so that the leak checker can attribute
// its allocations. TestSurface calls it; programs that open surfaces of their own call it first.
void PrepareOffscreenDrawing();

// The test program's one offscreen surface (no display needed), made on first use: SDL's
// offscreen driver, Mesa's shader cache in a fresh temporary folder, the software driver kept
// loaded so that the leak checker can attribute its allocations.
engine::GlSurface& TestSurface(engine::GlApi api = engine::GlApi::Core33);

}  // namespace tctest
