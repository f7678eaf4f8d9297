// Counts heap allocations made through operator new, so the harness can show
// that a steady frame allocates nothing.
#pragma once

#include <cstdint>

uint64_t HeapAllocationCount();
