#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {

/// A small dense number for every C++ type that code asks a component to be (a component class, a
/// base or an interface of one): the index into each component type's TypeCasts.
class TypeQuery {
public:
    template <class T>
    static size_t Id() {
        static const size_t id = Next();
        return id;
    }

private:
    static size_t Next() {
        static std::atomic<size_t> next{0};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
};

/// What one concrete component type answers to "are you a T?": found once with dynamic_cast and
/// kept as the pointer offset from the Component part to the T part, so that the lookups of every
/// frame (GetComponent, the systems' lists) cost an index and an add instead of a walk over type
/// names. The offset is the same for every object of one concrete type.
class TypeCasts {
public:
    template <class T, class Base>
    T* Cast(Base& object) {
        const size_t id = TypeQuery::Id<T>();
        if (id >= _offsets.size()) _offsets.resize(id + 1, Unknown);
        std::ptrdiff_t& offset = _offsets[id];
        if (offset == Unknown) {
            T* found = dynamic_cast<T*>(&object);
            offset = found ? reinterpret_cast<char*>(found) - reinterpret_cast<char*>(&object) : None;
            return found;
        }
        if (offset == None) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(&object) + offset);
    }

private:
    static constexpr std::ptrdiff_t Unknown = std::numeric_limits<std::ptrdiff_t>::min();
    static constexpr std::ptrdiff_t None = std::numeric_limits<std::ptrdiff_t>::max();
    std::vector<std::ptrdiff_t> _offsets;
};

}  // namespace Engine
