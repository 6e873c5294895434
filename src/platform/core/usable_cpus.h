#pragma once

namespace engine {

// The CPUs this process may run on (its affinity, so `taskset` counts), at least 1: what work
// spread over threads here, ours or a software rasteriser's, really gets.
int UsableCpus();

}  // namespace engine
