#pragma once

#include <filesystem>
#include <string>

namespace Engine {

class GameObject;
class Runtime;

/// Scene data in JSON. An object is
///   {"name": "Wheel", "tag": "Player", "layer": "GROUND", "active": true, "static": false,
///    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees) or "quaternion": [x, y, z, w],
///    "scale": [x, y, z], "components": [{"type": "WheelCollider", "enabled": true, <fields>}],
///    "children": [<objects>]}
/// and a reference field holds null, "@Template" or "@Template/Child/Path" (a template or an object
/// inside one), "/Root/Child" (a live scene object, scene files only), or a path relative to the
/// root of its own file ("." is the root itself, "Body/Door" a descendant; in a scene file the
/// first name is one of the file's roots). A component reference names the object; the component
/// of the field's type on it is taken.
/// Bad data never stops the game: each problem is logged with the file and the object, and the
/// field, component or file in question keeps its defaults or is left out.
class SceneData {
public:
    /// Layer names and other project settings from project.json in the assets folder.
    static void LoadProjectSettings(Runtime& runtime, const std::filesystem::path& file);
    /// Every *.json file below `folder` becomes one template named by its root object's name.
    /// Returns the number of templates loaded.
    static int LoadTemplates(Runtime& runtime, const std::filesystem::path& folder);
    /// Adds the objects of a scene file to the live scene (their call moments not yet run).
    static bool LoadScene(Runtime& runtime, const std::filesystem::path& file);
    /// The object and its components' fields as indented JSON, for debugging.
    static std::string Dump(const GameObject& object);
};

}  // namespace Engine
