#pragma once

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/IRandomByteSource.h"

namespace Kestrane::Extensions {

/// List operations of the game.
class ListExtensions {
public:
    /// Moves the element at `index` to the front; the ones before it move one place back.
    template <class T>
    static void MoveItemAtIndexToFront(std::vector<T>& list, size_t index) {
        if (index >= list.size()) throw std::out_of_range("index");
        T item = std::move(list[index]);
        for (size_t i = index; i > 0; --i) list[i] = std::move(list[i - 1]);
        list[0] = std::move(item);
    }

    /// Rotates by one place: the last element becomes the first. Expects a non-empty list.
    template <class T>
    static void ShiftItemsRight(std::vector<T>& list) {
        if (list.empty()) throw std::invalid_argument("list is empty");
        MoveItemAtIndexToFront(list, list.size() - 1);
    }

    /// An element at a uniform random index, drawn from the engine's generator. Expects a
    /// non-empty list.
    template <class T>
    static const T& RandomElement(const std::vector<T>& list, Engine::Random& random) {
        if (list.empty()) throw std::invalid_argument("list is empty");
        return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
    }

    /// Fisher-Yates shuffle driven by a cryptographic source, one byte per draw (so at most 255
    /// elements), redrawing bytes that would bias the choice.
    template <class T>
    static void Shuffle(std::vector<T>& list, Engine::IRandomByteSource& random) {
        if (list.size() > 255) throw std::invalid_argument("Shuffle takes at most 255 elements");
        size_t n = list.size();
        while (n > 1) {
            uint8_t byte = 0;
            do {
                random.Fill({&byte, 1});
            } while (byte >= n * (255 / n));
            size_t k = byte % n;
            n -= 1;
            std::swap(list[k], list[n]);
        }
    }
};

}  // namespace Kestrane::Extensions
