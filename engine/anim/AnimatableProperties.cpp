/*
 * Turns a curve's component type and property name into a setter on one object. Registration fills
 * a map of exact names and a list of prefixes; Bind searches the map, then the prefixes, and last
 * falls back to "enabled", which works on a component of any type. The setters pair a target with
 * a plain write function and, where needed, a shared description of what to write, so binding the
 * same property on many objects shares one description. Lookups build their key in one shared
 * buffer, so they must not run on two threads at once.
 */
#include "engine/anim/AnimatableProperties.h"

#include "engine/core/ComponentRegistry.h"

namespace Engine {
namespace {

using TransformGet = glm::vec3 (Transform::*)() const;
using TransformSet = void (Transform::*)(const glm::vec3&);

/// One axis of a transform's vector property.
struct TransformAxis {
    TransformGet get;
    TransformSet set;
    int axis;
};

// A curve drives a single number, so the whole vector is read, one axis replaced and the vector
// written back; the other two axes keep their present values.
void WriteTransformAxis(const void* how, GameObject& target, float value) {
    const auto& property = *static_cast<const TransformAxis*>(how);
    glm::vec3 vector = (target.transform().*property.get)();
    vector[property.axis] = value;
    (target.transform().*property.set)(vector);
}

// Exactly 0.5 counts as off. The comparison keeps a curve that holds its value from calling
// SetActive again on every sample.
void WriteActive(const void*, GameObject& target, float value) {
    if (target.ActiveSelf() != (value > 0.5f)) target.SetActive(value > 0.5f);
}

void WriteEnabled(const void*, Component& target, float value) {
    if (target.Enabled() != (value > 0.5f)) target.SetEnabled(value > 0.5f);
}

void RegisterTransformVector(AnimatableProperties& properties, const std::string& name, TransformGet get,
                             TransformSet set) {
    const char* axes[] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis) {
        // Made once per axis at registration and shared by the setters bound later. For
        // "localPosition", axis 1 becomes "localPosition.y".
        auto how = std::make_shared<const TransformAxis>(TransformAxis{get, set, axis});
        properties.Register("Transform", name + "." + axes[axis], [how](GameObject& target) {
            return AnimatableProperties::Setter(target, &WriteTransformAxis, how);
        });
    }
}

}  // namespace

AnimatableProperties::AnimatableProperties() {
    Register("GameObject", "active", [](GameObject& target) { return Setter(target, &WriteActive); });
    RegisterTransformVector(*this, "localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition);
    RegisterTransformVector(*this, "localScale", &Transform::LocalScale, &Transform::SetLocalScale);
    RegisterTransformVector(*this, "localEulerAngles", &Transform::LocalEulerAngles,
                            &Transform::SetLocalEulerAngles);
}

std::string AnimatableProperties::Key(std::string_view componentType, std::string_view property) {
    std::string key(componentType);
    // The line break keeps pairs apart that would otherwise join to the same text, such as "ab" +
    // "c" and "a" + "bc".
    key += '\n';
    key += property;
    return key;
}

// Must build exactly what Key builds, or registered names are no longer found. The returned
// reference holds its text only until the next call.
const std::string& AnimatableProperties::LookupKey(std::string_view componentType,
                                                   std::string_view property) const {
    _lookupKey.assign(componentType);
    _lookupKey += '\n';
    _lookupKey += property;
    return _lookupKey;
}

void AnimatableProperties::Register(std::string componentType, std::string property, Binder binder) {
    // Registering the same pair again replaces the earlier binder, unlike prefixes, where the
    // first one registered wins.
    _binders[Key(componentType, property)] = std::move(binder);
}

void AnimatableProperties::RegisterPrefix(std::string componentType, std::string prefix,
                                          PrefixBinder binder) {
    _prefixes.push_back({std::move(componentType), std::move(prefix), std::move(binder)});
}

const AnimatableProperties::PrefixBinder* AnimatableProperties::FindPrefix(std::string_view componentType,
                                                                           std::string_view property,
                                                                           std::string& rest) const {
    for (const Prefix& prefix : _prefixes) {
        if (prefix.componentType == componentType && property.starts_with(prefix.prefix)) {
            // With the prefix "material.", the property "material.glow" leaves "glow". Without a
            // match `rest` stays untouched.
            rest = std::string(property.substr(prefix.prefix.size()));
            return &prefix.binder;
        }
    }
    return nullptr;
}

bool AnimatableProperties::Knows(std::string_view componentType, std::string_view property) const {
    std::string rest;
    // "enabled" counts as known for any component type name, even one that does not exist.
    return property == "enabled" || _binders.contains(LookupKey(componentType, property)) ||
           FindPrefix(componentType, property, rest);
}

AnimatableProperties::Setter AnimatableProperties::Bind(GameObject& target, std::string_view componentType,
                                                        std::string_view property) const {
    // An exact name settles the matter: if its binder returns an empty setter, neither the
    // prefixes nor the "enabled" fallback are tried.
    if (auto found = _binders.find(LookupKey(componentType, property)); found != _binders.end())
        return found->second(target);
    std::string rest;
    if (const PrefixBinder* binder = FindPrefix(componentType, property, rest))
        return (*binder)(target, rest);
    if (property != "enabled") return {};
    // Any component can be switched on and off: found by its data name.
    for (auto& component : target.Components()) {
        // With several components of the type, the first one not destroyed is taken.
        if (!component->IsDestroyed() && component->Type().name == componentType)
            return Setter(*component, &WriteEnabled);
    }
    return {};
}

}  // namespace Engine
