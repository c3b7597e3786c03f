#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Runtime;

/// Templates ("prefabs"): object trees loaded from data that are not part of the live scene. They
/// are never run, only copied by Runtime::Instantiate. They may be changed at run time (a change
/// shows in every later copy, though not in one made ahead with CloneHierarchy before it). They live
/// as long as the runtime, across scene loads.
class TemplateLibrary {
public:
    explicit TemplateLibrary(Runtime& runtime) : _runtime(runtime) {}
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    /// A new template root under the asset name (which is also the root's name).
    GameObject* Create(const std::string& assetName);
    /// A new object inside a template, under `parent`.
    GameObject* CreateChild(GameObject& parent, std::string name);
    /// The template root of that asset name, or null.
    GameObject* Get(std::string_view assetName) const;
    std::vector<std::string> Names() const;
    size_t Count() const { return _byName.size(); }

    /// Keeps objects made elsewhere (a copy of a template tree) as template objects.
    void Keep(std::vector<std::shared_ptr<GameObject>> objects);

    /// Template files that could not be read (reported when they were loaded), so that a game that
    /// cannot start without one of them can name it.
    const std::vector<std::filesystem::path>& BrokenFiles() const { return _brokenFiles; }
    void NoteBrokenFile(std::filesystem::path file) { _brokenFiles.push_back(std::move(file)); }

private:
    Runtime& _runtime;
    std::vector<std::shared_ptr<GameObject>> _objects;
    std::map<std::string, GameObject*, std::less<>> _byName;
    std::vector<std::filesystem::path> _brokenFiles;
};

/// Deep copies of object trees with references into the original remapped to the copy.
/// The copy is not yet in any scene and no call moment has run; the first object is the root.
std::vector<std::shared_ptr<GameObject>> CloneHierarchy(Runtime& runtime, const GameObject& original,
                                                        bool asTemplate);

}  // namespace Engine
