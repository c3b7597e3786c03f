#pragma once

#include <cstddef>

namespace Engine {

/// Memory for routines: their coroutine frames and their scheduler states. Blocks of a few sizes
/// (multiples of BlockStep up to LargestPooled) go back to a free list of their size when freed and
/// are handed out again, so that starting a routine takes no new memory once routines of its size
/// have come and gone; larger ones come from the heap. The lists are per thread (routines run on the
/// main thread) and give their blocks back when the thread ends.
class RoutineMemory {
public:
    static constexpr std::size_t BlockStep = 64;
    static constexpr std::size_t LargestPooled = 2048;

    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;
    /// Fills this thread's list of every size up to `blocks` free blocks: the first routine of a
    /// size met in the middle of a run (a loop's first entry) then takes no new memory either.
    static void MakeRoom(std::size_t blocks);
};

/// An allocator drawing on RoutineMemory, for std::allocate_shared.
template <class T>
struct RoutineAllocator {
    using value_type = T;

    RoutineAllocator() = default;
    template <class U>
    RoutineAllocator(const RoutineAllocator<U>&) {}

    T* allocate(std::size_t count) { return static_cast<T*>(RoutineMemory::Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { RoutineMemory::Free(block, count * sizeof(T)); }
    template <class U>
    bool operator==(const RoutineAllocator<U>&) const {
        return true;
    }
};

}  // namespace Engine
