#pragma once

#include <utility>
#include <vector>

namespace Engine {

/// Nodes made ahead for a std::map whose keys come from a known few (the kinds of a run's points,
/// its tricks): the first entry of a key in the middle of a run takes a spare node instead of new
/// memory, and a map emptied at the start of the next run gives its nodes back as spares. The map
/// stays a plain std::map: only the keys that were added are in it.
template <class Map>
class SpareMapNodes {
public:
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;

    SpareMapNodes() = default;
    /// Spare nodes are storage, not part of a value: a copy starts without any and compares equal.
    SpareMapNodes(const SpareMapNodes&) {}
    SpareMapNodes& operator=(const SpareMapNodes&) { return *this; }
    bool operator==(const SpareMapNodes&) const { return true; }

    /// Makes a spare node for each of `keys` that neither `map` nor the spares hold.
    template <class Keys>
    void MakeFor(const Map& map, const Keys& keys) {
        for (const auto& key : keys) {
            if (map.contains(key) || Spare(key)) continue;
            Map scratch;
            scratch.try_emplace(key);
            Keep(scratch.extract(scratch.begin()));
        }
    }

    /// The entry of `key` in `map` (added, value-initialised, if missing), as `map[key]` is.
    Value& Entry(Map& map, const Key& key) {
        if (auto found = map.find(key); found != map.end()) return found->second;
        if (typename Map::node_type* node = Spare(key)) {
            node->mapped() = Value{};
            return map.insert(std::move(*node)).position->second;
        }
        return map[key];
    }

    /// Empties `map`, keeping its nodes as spares.
    void Clear(Map& map) {
        while (!map.empty()) Keep(map.extract(map.begin()));
    }

private:
    typename Map::node_type* Spare(const Key& key) {
        for (auto& node : _nodes) {
            if (!node.empty() && node.key() == key) return &node;
        }
        return nullptr;
    }

    void Keep(typename Map::node_type node) {
        for (auto& slot : _nodes) {
            if (slot.empty()) {
                slot = std::move(node);
                return;
            }
        }
        _nodes.push_back(std::move(node));
    }

    std::vector<typename Map::node_type> _nodes;
};

}  // namespace Engine
