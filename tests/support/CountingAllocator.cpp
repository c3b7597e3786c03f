#include "tests/support/CountingAllocator.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> bytesAllocated{0};
std::atomic<int> tracesLeft{0};

void Trace() {
    void* frames[24];
    const int depth = backtrace(frames, 24);
    const char header[] = "--- a counted allocation:\n";
    (void)!write(STDERR_FILENO, header, sizeof header - 1);
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
}

void Count(std::size_t size) {
    if (!counting.load(std::memory_order_relaxed)) return;
    allocations.fetch_add(1, std::memory_order_relaxed);
    bytesAllocated.fetch_add(size, std::memory_order_relaxed);
    if (tracesLeft.load(std::memory_order_relaxed) > 0 && tracesLeft.fetch_sub(1) > 0) {
        counting = false;  // the trace itself allocates
        Trace();
        counting = true;
    }
}

void* Allocate(std::size_t size) {
    Count(size);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Count(size);
    const auto align = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) return memory;
    throw std::bad_alloc();
}

}  // namespace

namespace Engine::Testing {

void CountingAllocator::Start() {
    allocations = 0;
    bytesAllocated = 0;
    counting = true;
}

CountingAllocator::Tally CountingAllocator::Stop() {
    counting = false;
    return {allocations.load(), bytesAllocated.load()};
}

void CountingAllocator::TraceNext(int count) {
    void* warmUp[1];
    backtrace(warmUp, 1);  // its first call allocates
    tracesLeft = count;
}

}  // namespace Engine::Testing

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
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
