#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AudioClipLibrary.h"
#include "engine/core/AudioListener.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

namespace Engine {

/// Fills the live scene with the objects of the named scene. Returns false for an unknown scene.
using SceneSource = std::function<bool(Runtime& runtime, const std::string& sceneName)>;

/// The engine's heart: the live scene, the template library, the clocks, the random generator,
/// the routines and the frame loop. One per game (tests make their own).
///
/// The moments of a frame, in order, are listed once, in docs/architecture.md ("The frame loop");
/// change that list together with Frame() in Runtime.cpp.
class Runtime {
public:
    Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    ComponentRegistry& Components() { return _components; }
    Engine::Time& Time() { return _time; }
    const Engine::Time& Time() const { return _time; }
    Engine::Random& Random() { return _random; }
    Engine::Layers& Layers() { return _layers; }
    RoutineScheduler& Routines() { return _routines; }
    TemplateLibrary& Templates() { return _templates; }
    AudioListener& Listener() { return _listener; }
    /// The clips scene data names; filled before the scenes and templates are read.
    AudioClipLibrary& Clips() { return _clips; }
    Engine::Input& Input() { return _input; }
    /// The machine's services; set by the app (or a test) before any scene loads.
    void SetPlatform(Platform& platform) { _platform = &platform; }
    bool HasPlatform() const { return _platform != nullptr; }
    /// Times the moments of every frame into `profile` (null: no timing).
    void SetProfile(FrameProfile* profile) { _profile = profile; }
    Engine::Platform& Platform() const;
    /// Joins the system to the frame loop; it hears of every component already in play.
    void AddSystem(RuntimeSystem& system);
    void RemoveSystem(RuntimeSystem& system);
    /// The first added system of type T (components find the physics world, the canvas, animation or
    /// render system so), or null.
    template <class T>
    T* FindSystem() const {
        // Components ask every frame: the answer is kept until the systems change.
        const size_t id = TypeQuery::Id<T>();
        if (id >= _foundSystems.size()) _foundSystems.resize(id + 1);
        FoundSystem& found = _foundSystems[id];
        if (found.version != _systemsVersion) {
            found.system = nullptr;
            for (RuntimeSystem* system : _systems) {
                if (auto* typed = dynamic_cast<T*>(system)) {
                    found.system = typed;
                    break;
                }
            }
            found.version = _systemsVersion;
        }
        return static_cast<T*>(found.system);
    }

    // The live scene.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    /// A live copy of `original` (a template or a live object) named "<name>(Clone)", its
    /// references into the original remapped to the copy. An active copy runs Awake and OnEnable
    /// at once, already at its final pose (world pose, under `parent` if given).
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
    /// The same from a copy made earlier by CloneHierarchy (not as a template), which no call moment
    /// has touched: it joins the scene, and wakes, exactly as a copy made now would. Copying a large
    /// template on a quiet frame keeps that work out of the frame the copy is needed in.
    GameObject* InstantiatePrepared(std::vector<std::shared_ptr<GameObject>> copies,
                                    const glm::vec3& position, const glm::quat& rotation,
                                    Transform* parent = nullptr);
    /// The same, kept where it stands in the world under `parent` (as Instantiate(original, parent)).
    GameObject* InstantiatePrepared(std::vector<std::shared_ptr<GameObject>> copies, Transform* parent);
    /// Destroys the object (with its children) or the component at the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    /// The root object survives scene loads.
    void DontDestroyOnLoad(GameObject* object);

    /// "/Name/Child" finds from the roots; "Name" or "Name/Child" finds the first active object so
    /// named (as a path start). Inactive objects are not found.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const {
        for (auto& object : _objects) {
            if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
            if (auto* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    std::vector<GameObject*> RootObjects() const;
    /// Calls `visit` on the live objects in creation order until it returns true; whether it did.
    /// Unlike the lists above it allocates nothing, for lookups made every frame.
    template <class Visit>
    bool AnyObject(const Visit& visit) const {
        for (auto& object : _objects) {
            if (!object->IsDestroyed() && visit(*object)) return true;
        }
        return false;
    }
    size_t ObjectCount() const { return _objects.size(); }

    // Scenes.
    void SetSceneSource(SceneSource source) { _sceneSource = std::move(source); }
    /// Loads the scene at the end of this frame: every object not kept alive is destroyed.
    void LoadScene(std::string name) { _pendingScene = std::move(name); }
    /// Loads it now (start-up, tests). False if the scene source does not know the scene.
    bool LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return _sceneName; }
    int SceneLoadCount() const { return _sceneLoads; }

    /// Runs one frame of `realDeltaSeconds` of real time.
    void Frame(float realDeltaSeconds);
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    /// Takes a loaded object into the live scene without running call moments: a scene load
    /// wakes everything it loaded at once, in execution order.
    GameObject* AddToScene(std::shared_ptr<GameObject> object) { return Adopt(std::move(object)); }

    /// Rises whenever an object changes its parent or its name: systems that cache what they found
    /// up or down the hierarchy (or by path) look again when it changed.
    uint64_t HierarchyVersion() const { return _hierarchyVersion; }
    /// Rises whenever an object or a component joins or leaves the live scene, or objects are built
    /// to join it later (a copy made ahead with CloneHierarchy): a frame that does none of these is
    /// a steady one.
    uint64_t SceneChanges() const { return _sceneChanges; }

    // Used by objects and components.
    void HierarchyChanged() { ++_hierarchyVersion; }
    /// Objects and components were built outside the scene (CloneHierarchy). A copy made ahead of
    /// its arrival is half of the arrival's work, moved to a frame of its own: that frame changes
    /// the scene as surely as the arrival does, though nothing joins it yet.
    void ObjectsBuilt() { ++_sceneChanges; }
    void OnComponentAdded(Component& component);
    void RefreshActivation(GameObject& root);
    void RefreshComponent(Component& component);

private:
    /// Marks the stretch of a call moment: objects destroyed at once inside it stay in memory until
    /// it ends, since its list of components to call may still name them.
    class CallScope {
    public:
        explicit CallScope(Runtime& runtime) : _runtime(runtime) { ++_runtime._callDepth; }
        ~CallScope();
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        Runtime& _runtime;
    };
    void RunPendingStarts();
    void PhysicsSteps();
    void MarkMoment(FrameMoment moment) {
        if (_profile) _profile->Mark(moment);
    }
    template <class Call>
    void CallEach(const std::vector<Component*>& list, Call call);
    void JoinCallLists(Component& component);
    void ForgetDestroyedComponents();
    void ForgetDestroyedObjects();
    void SetLive(Component& component, bool live);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void FlushDestroyed();
    void ActivateLoaded(const std::vector<GameObject*>& loaded);
    GameObject* Adopt(std::shared_ptr<GameObject> object);

    ComponentRegistry _components;
    Engine::Time _time;
    Engine::Random _random;
    Engine::Layers _layers;
    RoutineScheduler _routines{_time};
    TemplateLibrary _templates{*this};
    AudioListener _listener;
    AudioClipLibrary _clips;
    Engine::Input _input;
    Engine::Platform* _platform = nullptr;
    FrameProfile* _profile = nullptr;
    std::vector<RuntimeSystem*> _systems;
    struct FoundSystem {
        void* system = nullptr;  // the T* FindSystem<T> found
        uint64_t version = 0;    // of the systems it was found among
    };
    mutable std::vector<FoundSystem> _foundSystems;  // by TypeQuery id
    uint64_t _systemsVersion = 1;
    std::vector<std::shared_ptr<GameObject>> _objects;  // live objects, creation order
    std::vector<std::shared_ptr<Component>> _live;      // live components, call order
    // The call lists: the live components whose type overrides the moment, in call order.
    std::vector<Component*> _fixedUpdates;
    std::vector<Component*> _updates;
    std::vector<Component*> _lateUpdates;
    std::vector<Component*> _unstarted;      // live components not started yet, call order
    size_t _enabledUnstarted = 0;            // those of them enabled on an active object
    std::vector<Component*> _callSnapshot;   // the list being called (reused, so a frame allocates nothing)
    std::vector<Component*> _startSnapshot;  // the same for the starts
    std::vector<GameObject*> _activationObjects;  // RefreshActivation's objects still to visit
    std::vector<std::shared_ptr<Component>> _activationComponents;  // and the components it calls
    int _callDepth = 0;
    std::vector<std::shared_ptr<Component>> _buriedComponents;  // destroyed inside a call moment
    std::vector<std::shared_ptr<GameObject>> _buriedObjects;
    std::vector<Ref<GameObject>> _pendingObjectDestroys;
    std::vector<Ref<Component>> _pendingComponentDestroys;
    uint64_t _nextSerial = 1;
    uint64_t _hierarchyVersion = 0;
    uint64_t _sceneChanges = 0;
    double _fixedAccumulator = 0;
    SceneSource _sceneSource;
    std::optional<std::string> _pendingScene;
    std::string _sceneName;
    int _sceneLoads = 0;
    bool _quitRequested = false;
    friend class TemplateLibrary;
};

}  // namespace Engine
