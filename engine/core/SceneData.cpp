/*
 * Turns JSON files into layer names, templates and scene objects. Loading runs in two passes:
 * Loader::Build creates the whole object tree and notes each component with a pointer to its JSON,
 * then ResolveFields reads the fields once every object that could be referred to exists. The JSON
 * documents must therefore outlive ResolveFields. Templates are parsed on workers but built on the
 * calling thread in sorted file order, while a scene is parsed and built in one go. Most bad
 * entries are logged and skipped, so the rest of the file still loads.
 */
#include "engine/core/SceneData.h"

// Loading scene data: the object trees of template and scene files. The field reader, the asset
// values and the dump are beside it (SceneFieldReader, SceneJson, SceneDump).

#include <algorithm>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "engine/core/EulerAngles.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneFieldReader.h"
#include "engine/core/SceneJson.h"
#include "engine/core/WorkerLaunch.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

using SceneJson::Json;
using SceneJson::ReadFile;

/// Reads and parses the files side by side on worker threads (parsing the game's templates is most
/// of its start-up), while the caller builds each document as soon as it is parsed, in the files'
/// order; afterwards the workers free the documents too.
class ParallelParse {
public:
    // Keeps a reference to `files`, so the caller's list must outlive this object and stay
    // unchanged. Files are dealt out by stride: with 4 workers and 10 files, worker 1 parses files
    // 1, 5 and 9.
    explicit ParallelParse(const std::vector<std::filesystem::path>& files)
        : _files(files), _documents(files.size()), _problems(files.size()), _parsed(files.size()) {
        // The futures are taken before any worker starts, so Wait never touches a promise that a
        // worker may be fulfilling.
        for (std::promise<void>& parsed : _parsed) _ready.push_back(parsed.get_future());
        for (size_t worker = 0; worker < _workers; ++worker)
            _running.push_back(std::async(WorkerLaunch, [this, worker] { Parse(worker); }));
    }
    ParallelParse(const ParallelParse&) = delete;
    ParallelParse& operator=(const ParallelParse&) = delete;
    ~ParallelParse() {
        for (std::future<void>& work : _running) work.wait();
    }

    /// Waits for file `index`; its problem (empty when it parsed).
    const std::string& Wait(size_t index) {
        // Without threads a worker runs whole when first waited for.
        if constexpr (WorkerLaunch == std::launch::deferred) _running[index % _workers].wait();
        // Waits for this one file, not for the worker's whole share, so building can begin while
        // later files are still being parsed.
        _ready[index].wait();
        return _problems[index];
    }
    // Read it only after Wait(index) has returned and before Release, because a worker writes the
    // document outside that span.
    const Json& Document(size_t index) const { return _documents[index]; }
    /// Frees the documents (millions of small nodes) on the workers.
    void Release() {
        for (std::future<void>& work : _running) work.wait();
        std::vector<std::future<void>> freeing;
        // The same stride as in Parse, so no two workers touch the same document.
        for (size_t worker = 0; worker < _workers; ++worker) {
            freeing.push_back(std::async(WorkerLaunch, [this, worker] {
                for (size_t index = worker; index < _documents.size(); index += _workers)
                    _documents[index] = Json();
            }));
        }
        for (std::future<void>& work : freeing) work.get();
    }

private:
    void Parse(size_t worker) {
        for (size_t index = worker; index < _files.size(); index += _workers) {
            // An exception leaving this loop would leave the remaining promises unset, and Wait
            // would block on them for good. It becomes the file's problem text instead.
            try {
                // An empty problem means success to the caller, so a failure that gave no message
                // gets one here.
                if (!SceneJson::ParseFile(_files[index], _documents[index], _problems[index]) &&
                    _problems[index].empty())
                    _problems[index] = "cannot read " + _files[index].string();
            } catch (const std::exception& error) {
                _problems[index] = _files[index].string() + ": " + error.what();
            }
            // Signals failure as well as success, and comes last: once it is set, the caller may
            // read the document and the problem.
            _parsed[index].set_value();
        }
    }

    const std::vector<std::filesystem::path>& _files;
    // hardware_concurrency may return 0 when the count is unknown. The clamp keeps at least one
    // worker, which the modulo in Wait needs, and at most 8, so 16 hardware threads give 8
    // workers.
    const size_t _workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    // Sized once in the constructor and never resized, so workers can write to different elements
    // without a lock.
    std::vector<Json> _documents;
    std::vector<std::string> _problems;
    std::vector<std::promise<void>> _parsed;
    std::vector<std::future<void>> _ready;
    std::vector<std::future<void>> _running;  // last: the destructor waits for them first
};

using SceneJson::ReadVec3;

/// Builds the objects of one file and remembers their components until their fields are read.
class Loader {
public:
    Loader(Runtime& runtime, std::string fileName) : _runtime(runtime), _fileName(std::move(fileName)) {}

    /// Builds the object tree of `data`; `makeObject` creates each object (template or scene object).
    GameObject* Build(const Json& data, GameObject* parent, GameObject* fileRoot,
                      const std::function<GameObject*(const std::string&, GameObject*)>& makeObject) {
        // An entry that is not a JSON object still makes an object with the default name; the
        // lookups below then find nothing to apply.
        std::optional<std::string> name = data.is_object() ? SceneJson::TextMember(data, "name", "GameObject")
                                                           : std::optional<std::string>("GameObject");
        if (!name) {
            Log::Warning(_fileName + ": an object's \"name\" " + data["name"].dump() +
                         " is not a text; using GameObject");
            name = "GameObject";
        }
        GameObject* object = makeObject(*name, parent);
        // Template files pass a fileRoot, so this list fills only for scenes, where one file can
        // have many roots.
        if (!fileRoot && parent == nullptr) _sceneRoots.push_back(object);
        ApplyObjectData(*object, data);
        if (auto components = data.find("components"); components != data.end() && components->is_array()) {
            // An object's components are added before its children are built, so fields are later
            // read parent first.
            for (auto& componentData : *components) AddComponent(*object, componentData, fileRoot);
        }
        if (auto children = data.find("children"); children != data.end() && children->is_array()) {
            for (auto& childData : *children) Build(childData, object, fileRoot, makeObject);
        }
        return object;
    }

    /// Reads every built component's fields, once all objects exist.
    void ResolveFields();

private:
    // A missing key leaves the object's value as it was. A badly typed layer or transform value is
    // logged, while a badly typed tag, active or static is passed over silently.
    void ApplyObjectData(GameObject& object, const Json& data) {
        const std::string where = _fileName + ": " + object.Name();
        if (auto tag = data.find("tag"); tag != data.end() && tag->is_string()) object.SetTag(*tag);
        if (auto layer = data.find("layer"); layer != data.end()) {
            // A layer can be given by name or by number; a value of another kind becomes -1 and
            // fails the range check below.
            int index = layer->is_string() ? _runtime.Layers().NameToLayer(layer->get<std::string>())
                        : SceneJson::IsInt32(*layer) ? layer->get<int>()
                                                     : -1;
            if (index < 0 || index >= Layers::Count) {
                Log::Warning(where + ": unknown layer " + layer->dump() + ", using Default");
            } else {
                object.SetLayer(index);
            }
        }
        if (auto active = data.find("active"); active != data.end() && active->is_boolean())
            object.SetActive(*active);
        if (auto isStatic = data.find("static"); isStatic != data.end() && isStatic->is_boolean())
            object.SetStatic(*isStatic);
        glm::vec3 vector;
        if (auto position = data.find("position"); position != data.end()) {
            if (ReadVec3(*position, vector))
                object.transform().SetLocalPosition(vector);
            else
                Log::Warning(where + ": position must be [x, y, z]");
        }
        if (auto rotation = data.find("rotation"); rotation != data.end()) {
            if (ReadVec3(*rotation, vector))
                object.transform().SetLocalRotation(QuaternionFromEuler(vector));
            else
                Log::Warning(where + ": rotation must be Euler angles [x, y, z]");
        }
        // Read after "rotation", so a valid quaternion wins when a file has both.
        if (auto quaternion = data.find("quaternion"); quaternion != data.end()) {
            if (quaternion->is_array() && quaternion->size() == 4 &&
                std::all_of(quaternion->begin(), quaternion->end(), SceneJson::IsFloat)) {
                auto& q = *quaternion;
                // The file stores x, y, z, w but glm's constructor takes w first: [0, 0, 0, 1]
                // becomes quat(1, 0, 0, 0), no rotation. Normalizing evens out rounded file
                // values, so [0, 0, 0, 2] gives the same result.
                object.transform().SetLocalRotation(glm::normalize(
                    glm::quat(q[3].get<float>(), q[0].get<float>(), q[1].get<float>(), q[2].get<float>())));
            } else {
                Log::Warning(where + ": quaternion must be [x, y, z, w]");
            }
        }
        if (auto scale = data.find("scale"); scale != data.end()) {
            if (ReadVec3(*scale, vector))
                object.transform().SetLocalScale(vector);
            else
                Log::Warning(where + ": scale must be [x, y, z]");
        }
    }

    void AddComponent(GameObject& object, const Json& data, GameObject* fileRoot) {
        const std::string where = _fileName + ": " + object.Name();
        if (!data.is_object() || !data.contains("type") || !data["type"].is_string()) {
            Log::Warning(where + ": a component without a \"type\" is left out");
            return;
        }
        std::string typeName = data["type"];
        const ComponentType* type = _runtime.Components().Find(typeName);
        // A registered type may lack a create function; it is treated like an unknown one.
        if (!type || !type->create) {
            Log::Warning(where + ": unknown component type \"" + typeName + "\" is left out");
            return;
        }
        Component* component = object.AddComponent(type->create());
        if (auto enabled = data.find("enabled"); enabled != data.end() && enabled->is_boolean())
            component->SetEnabled(*enabled);
        // Stores the address of the component's JSON, not a copy. The text names file, object and
        // type for messages made when the fields are read.
        _pending.push_back({component, &data, fileRoot, where + " " + typeName});
    }

    Runtime& _runtime;
    std::string _fileName;
    std::vector<PendingComponent> _pending;
    std::vector<GameObject*> _sceneRoots;
};

void Loader::ResolveFields() {
    // Runs in build order, and by now _sceneRoots holds every root of the file.
    for (auto& pending : _pending) ReadComponentFields(_runtime, pending, _sceneRoots);
}

}  // namespace

void SceneData::LoadProjectSettings(Runtime& runtime, const std::filesystem::path& file) {
    Json data;
    if (!ReadFile(file, data)) return;
    if (auto layers = data.find("layers"); layers != data.end() && layers->is_object()) {
        for (auto& [index, name] : layers->items()) {
            // Both a key that is not a number and a name that is not text throw, and either costs
            // just that entry. An entry "8": "Water" names layer 8 Water.
            try {
                runtime.Layers().SetName(std::stoi(index), name.get<std::string>());
            } catch (const std::exception&) {
                Log::Warning(file.string() + ": bad layer entry \"" + index + "\"");
            }
        }
    }
}

// Returns how many templates were built, leaving out skipped files.
int SceneData::LoadTemplates(Runtime& runtime, const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields no entries instead of
    // throwing, and the call then returns 0.
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (error) Log::Warning("cannot list templates in " + folder.string() + ": " + error.message());
    // Directory order is unspecified. Sorting makes the build order, and so the winner among
    // templates of the same name, the same on each run.
    std::sort(files.begin(), files.end());

    // All trees first, so that templates can refer to each other in any order.
    ParallelParse parse(files);
    std::vector<std::unique_ptr<Loader>> loaders;
    std::vector<GameObject*> roots;
    for (size_t index = 0; index < files.size(); ++index) {
        if (const std::string& problem = parse.Wait(index); !problem.empty()) {
            Log::Warning(problem);
            runtime.Templates().NoteBrokenFile(files[index]);
            continue;
        }
        const Json& data = parse.Document(index);
        auto named = data.is_object() ? data.find("name") : data.end();
        std::string name =
            named != data.end() && named->is_string() ? named->get<std::string>() : std::string();
        if (name.empty()) {
            Log::Warning(files[index].string() + ": a template needs a \"name\"; file skipped");
            runtime.Templates().NoteBrokenFile(files[index]);
            continue;
        }
        // The first one built keeps the name: if a.json and b.json both say "Door", b.json is
        // skipped. Unlike the two cases above, it is not noted as a broken file.
        if (runtime.Templates().Get(name)) {
            Log::Warning(files[index].string() + ": template \"" + name + "\" already exists; file skipped");
            continue;
        }
        auto loader = std::make_unique<Loader>(runtime, files[index].filename().string());
        GameObject* root = runtime.Templates().Create(name);
        // The root already exists under its template name, so the callback hands it back for the
        // one call without a parent and creates objects only for descendants.
        loader->Build(data, nullptr, root, [&](const std::string& objectName, GameObject* parent) {
            return parent ? runtime.Templates().CreateChild(*parent, objectName) : root;
        });
        loaders.push_back(std::move(loader));
        roots.push_back(root);
    }
    for (auto& loader : loaders) loader->ResolveFields();
    // Starts after every template's fields are read, so OnTemplateLoaded can rely on other
    // templates being filled in too.
    for (GameObject* root : roots) {
        for (Component* component : root->GetComponentsInChildren<Component>(true))
            component->OnTemplateLoaded();
    }
    // Must follow ResolveFields, because the loaders' pending components point into these
    // documents.
    parse.Release();
    return static_cast<int>(loaders.size());
}

bool SceneData::LoadScene(Runtime& runtime, const std::filesystem::path& file) {
    Json data;
    if (!ReadFile(file, data)) return false;
    auto objects = data.find("objects");
    if (!data.is_object() || objects == data.end() || !objects->is_array()) {
        Log::Warning(file.string() + ": a scene needs an \"objects\" list");
        return false;
    }
    Loader loader(runtime, file.filename().string());
    // Owns the new objects until the scene takes them; Build passes only raw pointers around.
    std::vector<std::shared_ptr<GameObject>> created;
    for (auto& objectData : *objects) {
        loader.Build(objectData, nullptr, nullptr, [&](const std::string& name, GameObject* parent) {
            auto object = std::make_shared<GameObject>(runtime, name, false);
            if (parent) object->transform().SetParent(&parent->transform(), false);
            created.push_back(object);
            return object.get();
        });
    }
    // Parents come before their children here, as Build creates them in that order. No object
    // joins the scene until the whole file is built.
    for (auto& object : created) runtime.AddToScene(object);
    // `data` is still alive at this point, which the pending components need.
    loader.ResolveFields();
    return true;
}

}  // namespace Engine
