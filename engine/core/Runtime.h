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
    void AddSystem(RuntimeSystem& system) { _systems.push_back(&system); }
    void RemoveSystem(RuntimeSystem& system);
    /// The first added system of type T (components find the physics world, the canvas, animation or
    /// render system so), or null.
    template <class T>
    T* FindSystem() const {
        for (RuntimeSystem* system : _systems) {
            if (auto* found = dynamic_cast<T*>(system)) return found;
        }
        return nullptr;
    }

    // The live scene.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    /// A live copy of `original` (a template or a live object) named "<name>(Clone)", its
    /// references into the original remapped to the copy. An active copy runs Awake and OnEnable
    /// at once, already at its final pose (world pose, under `parent` if given).
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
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

    // Used by objects and components.
    void OnComponentAdded(Component& component);
    void RefreshActivation(GameObject& root);
    void RefreshComponent(Component& component);

private:
    std::vector<std::shared_ptr<Component>> LiveSnapshot() const;
    void RunPendingStarts();
    void PhysicsSteps();
    void MarkMoment(FrameMoment moment) {
        if (_profile) _profile->Mark(moment);
    }
    template <class Call>
    void CallEach(Call call);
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
    std::vector<std::shared_ptr<GameObject>> _objects;  // live objects, creation order
    std::vector<std::shared_ptr<Component>> _live;      // live components, call order
    std::vector<Ref<GameObject>> _pendingObjectDestroys;
    std::vector<Ref<Component>> _pendingComponentDestroys;
    uint64_t _nextSerial = 1;
    double _fixedAccumulator = 0;
    SceneSource _sceneSource;
    std::optional<std::string> _pendingScene;
    std::string _sceneName;
    int _sceneLoads = 0;
    bool _quitRequested = false;
    friend class TemplateLibrary;
};

}  // namespace Engine
