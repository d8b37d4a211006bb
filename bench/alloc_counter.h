// Counts the heap allocations made through operator new while counting is switched on. The benchmark binary
// that links alloc_counter.cpp has every global operator new replaced by a counting one.
#pragma once

#include <cstdint>

namespace alloc_counter {

void Start();     // counting on, from zero
int64_t Stop();   // counting off; the allocations since Start

}  // namespace alloc_counter
