/*
 * Recycles routine memory through per-thread free lists, one list for each 64-byte size class.
 * Free picks the list from the size alone, so it must be given the size passed to Allocate.
 */
#include "engine/core/RoutineMemory.h"

#include <array>
#include <new>
#include <utility>

namespace Engine {
namespace {

constexpr std::size_t SizeCount = RoutineMemory::LargestPooled / RoutineMemory::BlockStep;

/// A freed block, linked through its own first bytes.
struct FreeBlock {
    FreeBlock* next;
};

/// The free blocks of one thread, by size.
struct FreeLists {
    std::array<FreeBlock*, SizeCount> heads{};

    FreeLists() = default;
    FreeLists(const FreeLists&) = delete;
    FreeLists& operator=(const FreeLists&) = delete;
    ~FreeLists() {
        for (FreeBlock*& head : heads) {
            while (head) ::operator delete(std::exchange(head, head->next));
        }
    }
};

FreeLists& ThreadFreeLists() {
    thread_local FreeLists lists;
    return lists;
}

/// The list a block of `size` bytes belongs to (SizeCount and above: not pooled).
std::size_t SizeIndex(std::size_t size) {
    // Sizes 1 to 64 give 0, 65 gives 1 and 2048 gives 31, the last list; 2049 gives 32, which is
    // not pooled.
    return size == 0 ? 0 : (size - 1) / RoutineMemory::BlockStep;
}

}  // namespace

void* RoutineMemory::Allocate(std::size_t size) {
    const std::size_t index = SizeIndex(size);
    if (index >= SizeCount) return ::operator new(size);
    FreeBlock*& head = ThreadFreeLists().heads[index];
    // Takes the full size of the class, not the requested size: a 70-byte request gets 128 bytes,
    // so the block later fits whatever request its list serves.
    if (!head) return ::operator new((index + 1) * BlockStep);
    return std::exchange(head, head->next);
}

void RoutineMemory::MakeRoom(std::size_t blocks) {
    FreeLists& lists = ThreadFreeLists();
    for (std::size_t index = 0; index < SizeCount; ++index) {
        std::size_t count = 0;
        for (const FreeBlock* block = lists.heads[index]; block && count < blocks; block = block->next)
            ++count;
        for (; count < blocks; ++count)
            Free(::operator new((index + 1) * BlockStep), (index + 1) * BlockStep);
    }
}

void RoutineMemory::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t index = SizeIndex(size);
    if (index >= SizeCount) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = ThreadFreeLists().heads[index];
    // The link overwrites the start of the freed block, so its old contents are gone from here on.
    head = ::new (block) FreeBlock{head};
}

}  // namespace Engine
