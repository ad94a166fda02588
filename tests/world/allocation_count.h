#pragma once

namespace world_test {

// The operator new calls of the program so far.
long AllocationCount();

} // namespace world_test
