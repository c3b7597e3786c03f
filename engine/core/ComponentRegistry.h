#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/TypeCasts.h"

namespace Engine {

/// The per-frame call moments a component type takes part in: the runtime keeps a call list for
/// each, so that a frame calls only the components that do something then.
enum class CallMoment : uint8_t { FixedUpdate = 1, Update = 2, LateUpdate = 4 };
constexpr uint8_t AllCallMoments = 7;

/// Whether T (or a base between it and Component) overrides a call moment. An override that cannot
/// be named from here (a private one) counts as one.
template <class T>
constexpr uint8_t CallMomentsOf() {
    uint8_t moments = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
        moments |= static_cast<uint8_t>(CallMoment::FixedUpdate);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
        moments |= static_cast<uint8_t>(CallMoment::Update);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
        moments |= static_cast<uint8_t>(CallMoment::LateUpdate);
    return moments;
}

/// What the runtime knows of one component type: its data name, call order, how to make, copy and
/// visit one.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    /// Lower runs earlier in every call moment (the game manager comes first).
    int executionOrder = 0;
    /// The CallMoment bits its class overrides (all of them for a type described on the spot).
    uint8_t callMoments = AllCallMoments;
    /// Its answers to "are you a T?" (Component::As).
    mutable TypeCasts casts;
    std::function<std::shared_ptr<Component>()> create;
    std::function<std::shared_ptr<Component>(const Component&)> clone;
    std::function<void(Component&, FieldVisitor&)> visitFields;
};

/// The component types the scene data may name. Each game library registers its own.
class ComponentRegistry {
public:
    template <class T>
    const ComponentType& Register(std::string name, int executionOrder = 0) {
        static_assert(std::is_copy_constructible_v<T> || CopiesDeclaredFieldsOnly<T>,
                      "components are copied from their templates");
        auto type = std::make_unique<ComponentType>();
        type->name = std::move(name);
        type->type = typeid(T);
        type->executionOrder = executionOrder;
        type->callMoments = CallMomentsOf<T>();
        if constexpr (std::is_default_constructible_v<T>) {
            type->create = [] { return std::make_shared<T>(); };
        }
        type->clone = [](const Component& source) { return Clone<T>(static_cast<const T&>(source)); };
        type->visitFields = [](Component& component, FieldVisitor& visitor) {
            if constexpr (HasFields<T>) T::Fields(FieldList<T>(static_cast<T&>(component), visitor));
        };
        return Add(std::move(type));
    }

    /// The registered type, or a bare description made on the spot for a component that code adds
    /// but data never names (it cannot be copied from a template).
    const ComponentType& FindOrDescribe(std::type_index type);

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;

private:
    /// A copy's references still point into the original; CloneHierarchy remaps them afterwards.
    template <class T>
    static std::shared_ptr<Component> Clone(const T& source) {
        if constexpr (CopiesDeclaredFieldsOnly<T>) {
            static_assert(std::is_default_constructible_v<T>, "a copy starts as a new component");
            auto copy = std::make_shared<T>();
            copy->SetEnabled(source.Enabled());
            CopyFields(*copy, source);
            return copy;
        } else {
            return std::make_shared<T>(source);
        }
    }
    const ComponentType& Add(std::unique_ptr<ComponentType> type);
    std::vector<std::unique_ptr<ComponentType>> _types;
    std::unordered_map<std::string, const ComponentType*> _byName;
    std::unordered_map<std::type_index, const ComponentType*> _byType;
};

}  // namespace Engine
