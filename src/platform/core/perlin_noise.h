#pragma once

namespace engine {

// Smooth 2D gradient noise in [0, 1], the same everywhere (a fixed permutation, no seed): 0.5 at
// every integer lattice point, varying smoothly in between. Sampling scale and offsets are the
// caller's.
float PerlinNoise(float x, float y);

}  // namespace engine
