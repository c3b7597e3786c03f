/*
 * Replaces the program's global operator new and delete so that heap allocations can be counted
 * between Start and Stop. Each form of new passes through Count, which does nothing while counting
 * is off, tallies the starting thread in full and other threads by number only. If TraceNext has
 * asked for traces, Count also has Keep store the call stack, and PrintTraces writes the stacks
 * out later. The state is atomic, thread-local or in fixed arrays, because bookkeeping that
 * allocated would come back into operator new.
 */
#include "tests/support/CountingAllocator.h"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> bytesAllocated{0};
std::atomic<std::size_t> otherThreadAllocations{0};
/// Set on the thread that started counting.
thread_local bool countedThread = false;
// Both the switch and the budget for traces: stacks are kept while it is above zero, and each
// printed stack lowers it by one.
std::atomic<int> tracesLeft{0};

/// The call stacks of the allocations counted since Start, kept in fixed storage (keeping them
/// allocates nothing) until the caller prints or drops them.
constexpr int StackDepth = 24;
constexpr int MostKeptStacks = 64;
struct KeptStack {
    void* frames[StackDepth];
    int depth;
};
KeptStack keptStacks[MostKeptStacks];
std::atomic<int> keptCount{0};

void Keep() {
    // Each call gets its own slot, even from several threads. The count runs on past the end: the
    // 70th stack gets slot 69 and is dropped, and PrintTraces cuts the 70 back to 64.
    const int slot = keptCount.fetch_add(1);
    if (slot >= MostKeptStacks) return;
    keptStacks[slot].depth = backtrace(keptStacks[slot].frames, StackDepth);
}

void Count(std::size_t size) {
    if (!counting.load(std::memory_order_relaxed)) return;
    if (!countedThread) {
        otherThreadAllocations.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    allocations.fetch_add(1, std::memory_order_relaxed);
    bytesAllocated.fetch_add(size, std::memory_order_relaxed);
    if (tracesLeft.load(std::memory_order_relaxed) > 0) Keep();
}

void* Allocate(std::size_t size) {
    Count(size);
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Count(size);
    const auto align = static_cast<std::size_t>(alignment);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at 64 become (100 + 63) / 64 * 64 = 128. The tally keeps the 100 asked for.
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) return memory;
    throw std::bad_alloc();
}

}  // namespace

namespace Engine::Testing {

void CountingAllocator::Start() {
    keptCount = 0;
    allocations = 0;
    otherThreadAllocations = 0;
    countedThread = true;
    bytesAllocated = 0;
    // Switched on last, once the tallies are zero and this thread is marked. The trace budget is
    // left alone, so TraceNext may be called before Start.
    counting = true;
}

CountingAllocator::Tally CountingAllocator::Stop() {
    counting = false;
    // The mark is per thread, so Stop must run on the thread that called Start, or that thread
    // stays marked.
    countedThread = false;
    return {allocations.load(), bytesAllocated.load(), otherThreadAllocations.load()};
}

void CountingAllocator::TraceNext(int count) {
    void* warmUp[1];
    backtrace(warmUp, 1);  // its first call allocates
    tracesLeft = count;
}

void CountingAllocator::PrintTraces() {
    const int kept = std::min(keptCount.load(), MostKeptStacks);
    // The budget carries over between calls: after TraceNext(5), printing 3 stacks leaves 2 for
    // the next call.
    for (int i = 0; i < kept && tracesLeft > 0; ++i, --tracesLeft) {
        const char header[] = "--- a counted allocation:\n";
        (void)!write(STDERR_FILENO, header, sizeof header - 1);
        // Writes straight to the descriptor, where backtrace_symbols would allocate its result.
        backtrace_symbols_fd(keptStacks[i].frames, keptStacks[i].depth, STDERR_FILENO);
    }
    // Frees all the slots for the next stretch, including those of stacks that were not printed.
    keptCount = 0;
}

}  // namespace Engine::Testing

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// The nothrow forms hand malloc's null to the caller instead of throwing, so they cannot go
// through Allocate.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count(size);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Count(size);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
// Memory from malloc and from aligned_alloc is both released by free, so every form of delete can
// do the same and ignore size and alignment.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
