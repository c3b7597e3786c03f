/*
 * Keeps component descriptions in one owning list, indexed by data name and by C++ type. The
 * indexes hold raw pointers, which stay valid as the list grows because each description is its
 * own heap allocation.
 */
#include "engine/core/ComponentRegistry.h"

#include <stdexcept>

namespace Engine {

const ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    if (_byName.contains(type->name))
        throw std::logic_error("component type registered twice: " + type->name);
    const ComponentType& added = *type;
    _byName[added.name] = &added;
    // emplace keeps an existing entry, so a class registered under two names is found by type as
    // the first.
    _byType.emplace(added.type, &added);
    _types.push_back(std::move(type));
    return added;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto found = _byName.find(std::string(name));
    return found == _byName.end() ? nullptr : found->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto found = _byType.find(type);
    return found == _byType.end() ? nullptr : found->second;
}

const ComponentType& ComponentRegistry::FindOrDescribe(std::type_index type) {
    if (const ComponentType* known = Find(type)) return *known;
    auto described = std::make_unique<ComponentType>();
    described->name = type.name();
    described->type = type;
    described->clone = [name = described->name](const Component&) -> std::shared_ptr<Component> {
        throw std::logic_error("cannot copy an unregistered component: " + name);
    };
    described->visitFields = [](Component&, FieldVisitor&) {};
    // Once added, the next lookup of this class returns the same description.
    return Add(std::move(described));
}

}  // namespace Engine
