#pragma once

#include <cstddef>

namespace Engine::Testing {

/// Counts the heap allocations made while counting is on, on every thread. Linking
/// CountingAllocator.cpp into a test program replaces its global operator new and delete, so such a
/// program should hold only the tests that count.
class CountingAllocator {
public:
    struct Tally {
        std::size_t allocations = 0;
        std::size_t bytes = 0;
    };

    /// Sets the tally to zero and starts counting.
    static void Start();
    /// Stops counting and returns what was counted since Start.
    static Tally Stop();
    /// Prints the call stack of the next `count` counted allocations to stderr.
    static void TraceNext(int count);
};

}  // namespace Engine::Testing
