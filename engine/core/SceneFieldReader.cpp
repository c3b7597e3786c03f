/*
 * Fills a component's declared fields from the JSON of its scene or template entry.
 * ReadComponentFields lets the component's type walk its fields with a FieldReader, whose Visit
 * overloads fetch the JSON through Lookup, check its form and then store the value, or report
 * through Problem and leave the field alone. Lists and nested records reuse the same reader by
 * pushing their JSON on a shared stack. References go through Resolve, so the objects they name
 * must exist before the reading starts. After the walk, the names collected at the top level show
 * which keys of the data belong to no field.
 */
#include "engine/core/SceneFieldReader.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/AnimationCurveJson.h"
#include "engine/core/AudioClip.h"
#include "engine/core/EulerAngles.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneJson.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

using SceneJson::Json;
using SceneJson::ReadMaterial;
using SceneJson::ReadMesh;
using SceneJson::ReadVec3;

/// Finds a component's mesh field by name (and looks at nothing else).
class MeshFinder final : public PartialFieldVisitor {
public:
    // Keeps a view of the name, so the text behind `field` must outlive the finder.
    explicit MeshFinder(std::string_view field) : _field(field) {}
    void Visit(const char* name, std::shared_ptr<Mesh>& mesh) override {
        if (!_found && name == _field) _found = mesh;
    }
    const std::shared_ptr<Mesh>& Found() const { return _found; }

private:
    std::string_view _field;
    std::shared_ptr<Mesh> _found;
};

/// Reads declared fields from a component's JSON; problems are logged and the default stays.
class FieldReader final : public FieldVisitor {
public:
    // Holds references to its arguments, which must live as long as the reader. The component's
    // own JSON is the bottom of the stack and stays there, so a stack size of 1 means the top
    // level.
    FieldReader(Runtime& runtime, const PendingComponent& pending, const std::vector<GameObject*>& sceneRoots)
        : _runtime(runtime), _pending(pending), _sceneRoots(sceneRoots) {
        _stack.push_back(pending.data);
    }

    void Visit(const char* name, bool& value) override {
        if (auto* json = Lookup(name))
            Assign(name, *json, json->is_boolean(), [&] { value = json->get<bool>(); });
    }
    void Visit(const char* name, int32_t& value) override {
        // IsInt32 refuses 3.0 as well as 3000000000, which would not fit the field.
        if (auto* json = Lookup(name))
            Assign(name, *json, SceneJson::IsInt32(*json), [&] { value = json->get<int32_t>(); });
    }
    void Visit(const char* name, float& value) override {
        if (auto* json = Lookup(name))
            Assign(name, *json, SceneJson::IsFloat(*json), [&] { value = json->get<float>(); });
    }
    void Visit(const char* name, std::string& value) override {
        if (auto* json = Lookup(name))
            Assign(name, *json, json->is_string() || json->is_null(),
                   [&] { value = json->is_null() ? std::string() : json->get<std::string>(); });
    }
    void Visit(const char* name, glm::vec2& value) override { ReadFloats(name, &value.x, 2); }
    void Visit(const char* name, glm::vec3& value) override { ReadFloats(name, &value.x, 3); }
    void Visit(const char* name, glm::vec4& value) override { ReadFloats(name, &value.x, 4); }
    void Visit(const char* name, glm::quat& value) override {
        const Json* json = Lookup(name);
        if (!json) return;
        glm::vec3 euler;
        if (ReadVec3(*json, euler)) {
            value = QuaternionFromEuler(euler);
        } else {
            Problem(name, "must be Euler angles [x, y, z]");
        }
    }
    void Visit(const char* name, RefAccess& ref) override {
        const Json* json = Lookup(name);
        if (!json) return;
        if (json->is_null()) {
            ref.SetObject(nullptr);
            return;
        }
        if (!json->is_string()) {
            Problem(name, "must be a reference string or null");
            return;
        }
        std::string path = *json;
        GameObject* target = Resolve(path);
        if (!target) {
            Problem(name, "refers to \"" + path + "\", which does not exist");
        } else if (!ref.SetObject(target)) {
            Problem(name, "refers to \"" + path + "\", which lacks the component the field needs");
        }
    }
    void Visit(const char* name, ListAccess& list) override {
        const Json* json = Lookup(name);
        if (!json) return;
        if (!json->is_array()) {
            Problem(name, "must be a list");
            return;
        }
        // Sized before the elements are read, so an element with bad JSON keeps the value Resize
        // left at its index, and the list still has as many entries as the data.
        list.Resize(json->size());
        for (size_t index = 0; index < json->size(); ++index) {
            _stack.push_back(&(*json)[index]);
            // Makes the next Lookup return the element itself, whatever name it is asked for.
            // Lookup clears the flag, so it is set again for each index, and a record inside the
            // list finds its own fields by name.
            _element = true;
            list.VisitElement(*this, index);
            _stack.pop_back();
        }
    }
    void Visit(const char* name, StructAccess& record) override {
        const Json* json = Lookup(name);
        if (!json) return;
        if (!json->is_object()) {
            Problem(name, "must be an object");
            return;
        }
        // With the record on top, its fields are looked up inside it, and their names stay out of
        // _topLevel as the stack is deeper than 1.
        _stack.push_back(json);
        record.VisitFields(*this);
        _stack.pop_back();
    }

    /// {"vertices": [x, y, z, ...], "triangles": [i, ...], "normals": [...], "uv": [u, v, ...],
    /// "colors": [r, g, b, a, ...]}: flat number lists; normals are computed when left out. Or the
    /// name of a component listed before this one on the same object, whose mesh field of the same
    /// name it shares ("sharedMesh": "MeshFilter": a collider of the mesh drawn), so that a mesh
    /// used twice is read once.
    void Visit(const char* name, std::shared_ptr<Mesh>& mesh) override {
        const Json* json = Lookup(name);
        if (!json) return;
        if (json->is_null()) {
            mesh.reset();
            return;
        }
        if (json->is_string()) {
            if (auto shared = MeshOfSibling(json->get<std::string>(), name)) {
                // The two components then hold the same Mesh object, so a change made through one
                // shows in the other.
                mesh = std::move(shared);
            } else {
                Problem(name, "names \"" + json->get<std::string>() +
                                  "\", which is no component with a mesh listed before it on its object");
            }
            return;
        }
        // Read into a new mesh, so that data refused halfway leaves the field's present mesh as it
        // was.
        auto loaded = std::make_shared<Mesh>();
        std::string problem = ReadMesh(*json, *loaded);
        if (!problem.empty()) {
            Problem(name, problem);
            return;
        }
        mesh = std::move(loaded);
    }
    /// A material object as ReadMaterial describes it; null for none.
    void Visit(const char* name, std::shared_ptr<Material>& material) override {
        const Json* json = Lookup(name);
        if (!json) return;
        if (json->is_null()) {
            material.reset();
            return;
        }
        auto loaded = std::make_shared<Material>();
        std::string problem = ReadMaterial(*json, *loaded);
        if (!problem.empty()) {
            Problem(name, problem);
            return;
        }
        material = std::move(loaded);
    }

    // --- Audio clips: a clip's name in the clip library ("Coin"), or null. ---
    void Visit(const char* name, std::shared_ptr<AudioClip>& clip) override {
        const Json* json = Lookup(name);
        if (!json) return;
        if (json->is_null()) {
            clip.reset();
        } else if (!json->is_string()) {
            Problem(name, "must be a clip name or null");
        } else if (auto found = _runtime.Clips().Get(json->get<std::string>())) {
            clip = std::move(found);
        } else {
            Problem(name, "names the clip \"" + json->get<std::string>() + "\", which does not exist");
        }
    }
    // --- End of audio clips. ---
    void Visit(const char* name, AnimationCurve& curve) override {
        const Json* json = Lookup(name);
        if (!json) return;
        AnimationCurve loaded;
        std::string problem = ReadAnimationCurve(*json, loaded);
        if (!problem.empty()) {
            Problem(name, problem);
            return;
        }
        curve = std::move(loaded);
    }

    const std::set<std::string>& TopLevelNames() const { return _topLevel; }

private:
    // The JSON for a field, or null if the data has no such key, in which case the Visit overloads
    // return and the default stays. The pointer leads into the component's data and is not owned.
    const Json* Lookup(const char* name) {
        if (_element) {
            _element = false;
            return _stack.back();
        }
        const Json& current = *_stack.back();
        // Noted even when the key is absent: the set lists what the component declares, not what
        // the data holds.
        if (_stack.size() == 1) _topLevel.insert(name);
        auto found = current.find(name);
        return found == current.end() ? nullptr : &*found;
    }
    template <class Set>
    void Assign(const char* name, const Json& json, bool typeOk, Set set) {
        if (typeOk)
            set();
        else
            Problem(name, "has the wrong type (" + std::string(json.type_name()) + ")");
    }
    void ReadFloats(const char* name, float* out, size_t count) {
        const Json* json = Lookup(name);
        if (!json) return;
        bool ok = json->is_array() && json->size() == count;
        // The whole list is checked before the first write, so [1, "a", 3] leaves the vector
        // untouched instead of changing x alone.
        for (size_t index = 0; ok && index < count; ++index) ok = SceneJson::IsFloat((*json)[index]);
        if (!ok) {
            Problem(name, "must be a list of " + std::to_string(count) + " numbers");
            return;
        }
        for (size_t index = 0; index < count; ++index) out[index] = (*json)[index].get<float>();
    }
    /// The mesh in field `field` of the first component of type `type` listed before this one on
    /// its object, or null.
    std::shared_ptr<Mesh> MeshOfSibling(const std::string& type, const char* field) const {
        for (auto& sibling : _pending.component->gameObject().Components()) {
            // The search ends at the component being read. A sibling listed earlier must have had
            // its own fields read already, or its mesh is not there to share.
            if (sibling.get() == _pending.component) break;
            if (sibling->Type().name != type) continue;
            MeshFinder finder(field);
            sibling->Type().visitFields(*sibling, finder);
            // The first sibling of the type decides: if its mesh is null, later ones of that type
            // are not tried.
            return finder.Found();
        }
        return nullptr;
    }
    void Problem(const char* name, const std::string& text) {
        Log::Warning(_pending.where + ": field " +
                     (*name ? std::string(name) : std::string("(list element)")) + " " + text +
                     "; keeping the default");
    }
    GameObject* Resolve(const std::string& path) {
        if (path.starts_with('@')) {
            std::string_view rest = std::string_view(path).substr(1);
            // For "@Car/Body/Door", `rest` is "Car/Body/Door" and `asset` is "Car". Without a
            // slash, find gives npos and `asset` is the whole of `rest`, which is how the size
            // test below knows that the template's root is meant.
            std::string_view asset = rest.substr(0, rest.find('/'));
            GameObject* root = _runtime.Templates().Get(asset);
            if (!root || asset.size() == rest.size()) return root;
            // Skips the name and its slash: "Car" has 3 characters, so Find gets "Body/Door" from
            // offset 4.
            Transform* found = root->transform().Find(rest.substr(asset.size() + 1));
            return found ? &found->gameObject() : nullptr;
        }
        if (path.starts_with('/')) return _runtime.Find(path);
        if (_pending.fileRoot) {
            if (path == ".") return _pending.fileRoot;
            Transform* found = _pending.fileRoot->transform().Find(path);
            return found ? &found->gameObject() : nullptr;
        }
        std::string_view rootName = std::string_view(path).substr(0, path.find('/'));
        for (GameObject* root : _sceneRoots) {
            if (root->Name() != rootName) continue;
            // A bare root name such as "Car" yields the first root so named. With a longer path
            // the loop goes on to further roots of the same name until one has the descendant.
            if (rootName.size() == path.size()) return root;
            Transform* found = root->transform().Find(std::string_view(path).substr(rootName.size() + 1));
            if (found) return &found->gameObject();
        }
        return nullptr;
    }

    Runtime& _runtime;
    const PendingComponent& _pending;
    const std::vector<GameObject*>& _sceneRoots;
    std::vector<const Json*> _stack;
    std::set<std::string> _topLevel;
    bool _element = false;
};

}  // namespace

void ReadComponentFields(Runtime& runtime, const PendingComponent& pending,
                         const std::vector<GameObject*>& sceneRoots) {
    FieldReader reader(runtime, pending, sceneRoots);
    // Must come before the loop below, which needs the full set of declared names. The keys type
    // and enabled are let through there because they describe the component entry itself and are
    // not treated as fields.
    pending.component->Type().visitFields(*pending.component, reader);
    for (auto& [key, value] : pending.data->items()) {
        if (key != "type" && key != "enabled" && !reader.TopLevelNames().contains(key)) {
            Log::Warning(pending.where + ": unknown field \"" + key + "\" is ignored");
        }
    }
}

}  // namespace Engine
