#pragma once

#include <cstddef>

namespace Engine::Testing {

/// Counts the heap allocations made while counting is on by the thread that started counting, and
/// apart from them those of every other thread (a worker building a collision tree ahead of its
/// piece works to its own timing, so a frame cannot be held to them). Linking
/// CountingAllocator.cpp into a test program replaces its global operator new and delete, so such a
/// program should hold only the tests that count.
class CountingAllocator {
public:
    struct Tally {
        std::size_t allocations = 0;
        std::size_t bytes = 0;
        std::size_t otherThreads = 0;  // allocations made meanwhile on other threads
    };

    /// Sets the tally to zero and starts counting on this thread.
    static void Start();
    /// Stops counting and returns what was counted since Start.
    static Tally Stop();
    /// Keeps the call stacks of the allocations counted from now on (up to 64 between a Start and
    /// the next PrintTraces), so that the caller can print those of the stretches it cares about.
    /// Prints no more than `count` stacks in all.
    static void TraceNext(int count);
    /// Prints the stacks kept since Start to stderr (mangled names: pipe them through c++filt).
    static void PrintTraces();
};

}  // namespace Engine::Testing
