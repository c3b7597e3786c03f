#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/PropertySetter.h"
#include "engine/core/GameObject.h"

namespace Engine {

/// What a clip curve can animate: "component type + property name" -> a setter on one object.
/// C++ has no reflection, so each library registers its own properties (the canvas its alpha and
/// colours, the renderer its material floats) without the animation code knowing them.
///
/// Built in: "GameObject" "active" (on above 0.5), "<any component type>" "enabled" (on above 0.5),
/// and "Transform" "localPosition.x|y|z", "localScale.x|y|z", "localEulerAngles.x|y|z".
class AnimatableProperties {
public:
    /// Writes one sampled value. It checks its target on every call: a destroyed one is skipped.
    using Setter = PropertySetter;
    /// Makes the setter for `target`, or an empty one when the object lacks what it needs.
    using Binder = std::function<Setter(GameObject& target)>;
    /// For a family of names such as "material.<float name>": gets the part after the prefix.
    using PrefixBinder = std::function<Setter(GameObject& target, const std::string& rest)>;

    AnimatableProperties();

    void Register(std::string componentType, std::string property, Binder binder);
    void RegisterPrefix(std::string componentType, std::string prefix, PrefixBinder binder);

    /// A property of the first component of type T on the animated object.
    template <class T>
    void Register(std::string componentType, std::string property, std::function<void(T&, float)> set) {
        auto how = std::make_shared<const std::function<void(T&, float)>>(std::move(set));
        Register(std::move(componentType), std::move(property), [how](GameObject& target) -> Setter {
            T* component = target.GetComponent<T>();
            if (!component) return {};
            return Setter(*component, &WriteComponent<T>, how);
        });
    }

    /// The setter for a clip curve's property on `target`, or an empty function when the property is
    /// unknown or the object lacks the component.
    Setter Bind(GameObject& target, std::string_view componentType, std::string_view property) const;
    /// Whether the name is known at all (for reporting data mistakes apart from missing objects).
    bool Knows(std::string_view componentType, std::string_view property) const;

private:
    template <class T>
    static void WriteComponent(const void* how, Component& target, float value) {
        (*static_cast<const std::function<void(T&, float)>*>(how))(static_cast<T&>(target), value);
    }
    static std::string Key(std::string_view componentType, std::string_view property);
    /// The same key, made in storage kept between calls: binding a clip allocates no key.
    const std::string& LookupKey(std::string_view componentType, std::string_view property) const;
    const PrefixBinder* FindPrefix(std::string_view componentType, std::string_view property,
                                   std::string& rest) const;
    std::unordered_map<std::string, Binder> _binders;
    struct Prefix {
        std::string componentType;
        std::string prefix;
        PrefixBinder binder;
    };
    std::vector<Prefix> _prefixes;
    mutable std::string _lookupKey;
};

}  // namespace Engine
