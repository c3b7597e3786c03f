#pragma once

// Reading the declared fields of components from scene data (engine/core internals only).

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class Runtime;

/// A component built from a file, waiting for its fields: references can only be resolved once
/// every object of the file (and every template) exists.
struct PendingComponent {
    Component* component;
    const nlohmann::ordered_json* data;
    GameObject* fileRoot;  // the template root, or null in a scene file
    std::string where;
};

/// Reads the component's declared fields from its data; each problem (and each field the data has
/// but the component does not) is logged, and the field in question keeps its default.
/// `sceneRoots` are the roots of a scene file, which its relative references start from.
void ReadComponentFields(Runtime& runtime, const PendingComponent& pending,
                         const std::vector<GameObject*>& sceneRoots);

}  // namespace Engine
