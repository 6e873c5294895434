#pragma once
#include <cstdint>

namespace tcbench {

// Heap allocations made by the whole program so far (operator new is replaced in this program).
std::uint64_t AllocationCount();

}  // namespace tcbench
