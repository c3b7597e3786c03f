/*
 * Delivers one event to the components of an object and returns how many took it, 0 when the name
 * is unknown. An operation may itself invoke another event, so each nesting level copies the
 * component list into its own buffer, picked by _depth and reused by later calls.
 */
#include "engine/anim/NamedOperations.h"

#include "engine/core/Component.h"

namespace Engine {

int NamedOperations::Invoke(GameObject& receiver, const AnimationEvent& event) const {
    auto found = _byName.find(event.functionName);
    if (found == _byName.end()) return 0;
    const std::vector<Entry>& entries = found->second;
    int called = 0;
    if (_snapshots.size() == _depth) _snapshots.emplace_back();
    std::vector<std::shared_ptr<Component>>& components = _snapshots[_depth];
    // An operation may add or remove components: the call goes to those there were.
    components.assign(receiver.Components().begin(), receiver.Components().end());
    ++_depth;
    // Runs even if an operation throws: it drops the references to the components and gives the
    // buffer's level back.
    struct Done {
        std::vector<std::shared_ptr<Component>>& components;
        size_t& depth;
        ~Done() {
            components.clear();
            --depth;
        }
    } done{components, _depth};
    for (auto& component : components) {
        if (component->IsDestroyed()) continue;
        const Entry* exact = nullptr;
        const Component& object = *component;
        const std::type_index type = typeid(object);
        for (const Entry& entry : entries) {
            if (entry.type == type) exact = &entry;
        }
        // A component whose exact type has an entry gets that one alone; if it declines, the
        // others are not tried.
        if (exact) {
            called += exact->call(*component, event) ? 1 : 0;
            continue;
        }
        // Otherwise the first entry that accepts the component wins, so a component counts once at
        // most.
        for (const Entry& entry : entries) {
            if (entry.call(*component, event)) {
                ++called;
                break;
            }
        }
    }
    return called;
}

}  // namespace Engine
