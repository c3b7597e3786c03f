/*
 * Keeps the scene's objects and components and drives them through the frame loop. Adopt takes
 * objects in and files their components in ordered lists; RefreshComponent brings them into play
 * with Awake and OnEnable, and RunPendingStarts calls Start before their first update. Frame
 * advances the clock, then runs starts, physics steps, updates, animation, late updates, rendering
 * and deferred destruction, resumes routines in between, and loads a requested scene last. The
 * methods it calls on components may change the scene, so those walks use copies and test the
 * flags again before calling.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/platform/Log.h"

namespace Engine {
namespace {

constexpr int MaxPhysicsStepsPerFrame = 50;

bool CallsBefore(const Component& a, const Component& b) {
    int orderA = a.Type().executionOrder;
    int orderB = b.Type().executionOrder;
    // Lower execution orders come first and ties go by creation: orders -10, 0, 0 run as -10, then
    // the older 0, then the newer.
    return orderA != orderB ? orderA < orderB : a.CreationOrder() < b.CreationOrder();
}

bool CallsBefore(const std::shared_ptr<Component>& a, const std::shared_ptr<Component>& b) {
    return CallsBefore(*a, *b);
}

void InsertInCallOrder(std::vector<Component*>& list, Component* component) {
    // Insertion keeps the list sorted, so the frame loop never has to sort it.
    auto position =
        std::upper_bound(list.begin(), list.end(), component,
                         [](const Component* a, const Component* b) { return CallsBefore(*a, *b); });
    list.insert(position, component);
}

bool TakesPart(const Component& component, CallMoment moment) {
    return (component.Type().callMoments & static_cast<uint8_t>(moment)) != 0;
}

}  // namespace

Runtime::Runtime() = default;

Runtime::~Runtime() {
    // Closing the application destroys every object properly, so OnDestroy can save what it keeps.
    for (GameObject* root : RootObjects()) DestroyNow(*root);
    _routines.StopEverything();
    // The call lists hold raw pointers, so they are emptied before _live and _objects, which hold
    // shared ones.
    _fixedUpdates.clear();
    _updates.clear();
    _lateUpdates.clear();
    _unstarted.clear();
    _live.clear();
    _objects.clear();
}

Runtime::CallScope::~CallScope() {
    // Only the outermost scope empties the buried lists: the outer walks still hold raw pointers
    // in their snapshots, and what is buried must outlive them.
    if (--_runtime._callDepth > 0) return;
    _runtime._buriedComponents.clear();
    _runtime._buriedObjects.clear();
}

Engine::Platform& Runtime::Platform() const {
    // Frame tests _platform itself, so a runtime without platform services gets past that point
    // without this exception.
    if (!_platform) throw std::logic_error("the runtime has no platform services");
    return *_platform;
}

void Runtime::AddSystem(RuntimeSystem& system) {
    _systems.push_back(&system);
    ++_systemsVersion;
    // A system added late is told of the components already live, as if it had been there when
    // they were enabled.
    for (auto& component : _live) {
        if (component->_live) system.OnComponentEnabled(*component);
    }
}

void Runtime::RemoveSystem(RuntimeSystem& system) {
    std::erase(_systems, &system);
    ++_systemsVersion;
}

// Registers an object without waking it: no Awake or OnEnable runs here, so callers that need them
// must refresh activation afterwards.
GameObject* Runtime::Adopt(std::shared_ptr<GameObject> object) {
    GameObject* adopted = object.get();
    adopted->_inScene = true;
    ++_sceneChanges;
    _objects.push_back(std::move(object));
    for (auto& component : adopted->_components) {
        component->_serial = _nextSerial++;
        auto position = std::upper_bound(_live.begin(), _live.end(), component,
                                         [](auto& a, auto& b) { return CallsBefore(a, b); });
        _live.insert(position, component);
        JoinCallLists(*component);
    }
    return adopted;
}

void Runtime::JoinCallLists(Component& component) {
    if (TakesPart(component, CallMoment::FixedUpdate)) InsertInCallOrder(_fixedUpdates, &component);
    if (TakesPart(component, CallMoment::Update)) InsertInCallOrder(_updates, &component);
    if (TakesPart(component, CallMoment::LateUpdate)) InsertInCallOrder(_lateUpdates, &component);
    // Disabled components are listed as well and keep their place until they are enabled and
    // started; _enabledUnstarted counts just the live ones.
    if (!component._started) InsertInCallOrder(_unstarted, &component);
}

GameObject* Runtime::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name), false);
    if (parent) object->transform().SetParent(parent, false);
    return Adopt(std::move(object));
}

void Runtime::OnComponentAdded(Component& component) {
    ++_sceneChanges;
    component._serial = _nextSerial++;
    auto shared = component.shared_from_this();
    _live.insert(std::upper_bound(_live.begin(), _live.end(), shared,
                                  [](auto& a, auto& b) { return CallsBefore(a, b); }),
                 shared);
    JoinCallLists(component);
    // On an active object in the scene, Awake, and OnEnable if the component is enabled, run
    // before this returns; Start waits for RunPendingStarts.
    RefreshComponent(component);
}

void Runtime::RefreshComponent(Component& component) {
    GameObject& object = component.gameObject();
    if (component._destroyed || !object._inScene) return;
    const bool active = object.ActiveInHierarchy();
    // Awake needs only an active object, so a disabled component gets it too, and the flag set
    // before the call keeps it to once.
    if (active && !component._awoken) {
        ++_sceneChanges;  // coming into play for the first time is joining the scene
        component._awoken = true;
        component.Awake();
    }
    // Worked out afresh, since Awake may have deactivated the object or disabled or destroyed the
    // component.
    const bool shouldBeLive = object.ActiveInHierarchy() && component._enabled && !component._destroyed;
    if (shouldBeLive && !component._live) {
        // The live flag changes and the systems hear of it before OnEnable, so a refresh triggered
        // from inside OnEnable finds nothing left to do. Disabling follows the same order.
        SetLive(component, true);
        component.OnEnable();
    } else if (!shouldBeLive && component._live) {
        SetLive(component, false);
        component.OnDisable();
    }
    // Disabling a component alone leaves its routines running; they stop when its object is
    // inactive in the hierarchy.
    if (!object.ActiveInHierarchy()) _routines.StopAll(component);
}

void Runtime::SetLive(Component& component, bool live) {
    component._live = live;
    // Keeps the count of live components still waiting for Start, so that RunPendingStarts can
    // return at once when it is zero.
    if (!component._started) live ? ++_enabledUnstarted : --_enabledUnstarted;
    for (RuntimeSystem* system : _systems) {
        if (live)
            system->OnComponentEnabled(component);
        else
            system->OnComponentDisabled(component);
    }
}

void Runtime::RefreshActivation(GameObject& root) {
    // Parents before children, each object's components and children walked from copies: a call
    // moment may add components, re-parent children or refresh another tree (whose copies go on top
    // of these and are gone when it returns). The copies use storage kept from call to call.
    const size_t objectsBase = _activationObjects.size();
    _activationObjects.push_back(&root);
    // The part of the stack below objectsBase belongs to outer calls, so this loop ends when its
    // own entries are used up.
    while (_activationObjects.size() > objectsBase) {
        GameObject& object = *_activationObjects.back();
        _activationObjects.pop_back();
        const size_t componentsBase = _activationComponents.size();
        _activationComponents.insert(_activationComponents.end(), object._components.begin(),
                                     object._components.end());
        const size_t componentsEnd = _activationComponents.size();
        // Walks by index because a nested call may grow the vector and move its storage, which
        // would invalidate iterators.
        for (size_t index = componentsBase; index < componentsEnd; ++index)
            RefreshComponent(*_activationComponents[index]);
        _activationComponents.erase(
            _activationComponents.begin() + static_cast<std::ptrdiff_t>(componentsBase),
            _activationComponents.end());
        // Read after the components were refreshed, so children added or moved by their Awake or
        // OnEnable are taken as they now stand.
        const std::vector<Transform*>& children = object.transform().Children();
        // Pushed in reverse because the stack pops the last one first: for children A and B, A and
        // its whole subtree come before B.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            _activationObjects.push_back(&(*child)->gameObject());
    }
}

void Runtime::ActivateLoaded(const std::vector<GameObject*>& loaded) {
    // A freshly loaded scene wakes up in execution order, so the game manager comes first.
    std::vector<std::shared_ptr<Component>> components;
    // The shared pointers keep each component alive until the loop below ends, even if an earlier
    // one's Awake destroys it.
    for (GameObject* object : loaded) {
        for (auto& component : object->_components) components.push_back(component);
    }
    // Stable, so equal orders keep the sequence of the loaded objects: orders 0, -5, 0 wake as
    // second, first, third.
    std::stable_sort(components.begin(), components.end(),
                     [](auto& a, auto& b) { return a->Type().executionOrder < b->Type().executionOrder; });
    for (auto& component : components) RefreshComponent(*component);
}

GameObject* Runtime::Instantiate(const GameObject& original, Transform* parent) {
    auto copies = CloneHierarchy(*this, original, false);
    // A copy of a scene object made without a parent becomes a sibling of its original; a copy of
    // a template stays a root.
    if (!original.IsTemplate() && !parent && original.transform().Parent()) {
        copies.front()->transform().SetParent(original.transform().Parent(), false);
    }
    return InstantiatePrepared(std::move(copies), parent);
}

GameObject* Runtime::InstantiatePrepared(std::vector<std::shared_ptr<GameObject>> copies, Transform* parent) {
    if (copies.empty()) return nullptr;
    GameObject* root = copies.front().get();
    root->SetName(root->Name() + "(Clone)");  // a copy carries its original's name
    if (parent) root->transform().SetParent(parent, true);
    // Every copy is adopted before the first one wakes, so an Awake can already find the others
    // through the runtime. The first entry must be the root of the hierarchy.
    for (auto& copy : copies) Adopt(copy);
    RefreshActivation(*root);
    return root;
}

GameObject* Runtime::Instantiate(const GameObject& original, const glm::vec3& position,
                                 const glm::quat& rotation, Transform* parent) {
    return InstantiatePrepared(CloneHierarchy(*this, original, false), position, rotation, parent);
}

GameObject* Runtime::InstantiatePrepared(std::vector<std::shared_ptr<GameObject>> copies,
                                         const glm::vec3& position, const glm::quat& rotation,
                                         Transform* parent) {
    if (copies.empty()) return nullptr;
    GameObject* root = copies.front().get();
    root->SetName(root->Name() + "(Clone)");  // a copy carries its original's name
    if (parent) root->transform().SetParent(parent, false);
    // The pose is set after the parent, so that parenting cannot change it, and before activation,
    // so that Awake sees the final place.
    root->transform().SetPositionAndRotation(position, rotation);
    for (auto& copy : copies) Adopt(copy);
    RefreshActivation(*root);
    return root;
}

GameObject* Runtime::Find(std::string_view nameOrPath) const {
    if (nameOrPath.starts_with('/')) {
        std::string_view path = nameOrPath.substr(1);
        // "/Level/Door/Handle" gives the root name "Level" and the rest "Door/Handle"; "/Level"
        // and "/Level/" both leave the rest empty and mean the root itself.
        std::string_view rootName = path.substr(0, path.find('/'));
        std::string_view rest = rootName.size() < path.size() ? path.substr(rootName.size() + 1) : "";
        for (auto& object : _objects) {
            if (object->_destroyed || object->transform().Parent() || object->Name() != rootName) continue;
            Transform* found = rest.empty() ? &object->transform() : object->transform().Find(rest);
            // An inactive match does not end the search; a later root of the same name may still
            // lead to an active object.
            if (found && found->gameObject().ActiveInHierarchy()) return &found->gameObject();
        }
        return nullptr;
    }
    // Without the leading slash the first name may belong to an object at any depth, so
    // "Door/Handle" also finds a Door below other objects.
    std::string_view firstName = nameOrPath.substr(0, nameOrPath.find('/'));
    std::string_view rest =
        firstName.size() < nameOrPath.size() ? nameOrPath.substr(firstName.size() + 1) : "";
    for (auto& object : _objects) {
        if (object->_destroyed || object->Name() != firstName) continue;
        Transform* found = rest.empty() ? &object->transform() : object->transform().Find(rest);
        if (found && found->gameObject().ActiveInHierarchy()) return &found->gameObject();
    }
    return nullptr;
}

GameObject* Runtime::FindWithTag(std::string_view tag) const {
    for (auto& object : _objects) {
        if (!object->_destroyed && object->CompareTag(tag) && object->ActiveInHierarchy())
            return object.get();
    }
    return nullptr;
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (auto& object : _objects) {
        if (!object->_destroyed && object->CompareTag(tag) && object->ActiveInHierarchy())
            found.push_back(object.get());
    }
    return found;
}

// Inactive roots are included. The result is a separate vector, so callers can destroy objects
// while walking it without disturbing the loop.
std::vector<GameObject*> Runtime::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& object : _objects) {
        if (!object->_destroyed && !object->transform().Parent()) roots.push_back(object.get());
    }
    return roots;
}

bool Runtime::LoadSceneNow(const std::string& name) {
    for (GameObject* root : RootObjects()) {
        // Only the root's flag is tested, so children stay or go with their root.
        if (!root->_keepAlive) DestroyNow(*root);
    }
    _pendingObjectDestroys.clear();
    _pendingComponentDestroys.clear();
    // Adopt appends, so the entries from this index on are the new scene's, and objects kept from
    // the old one are not woken again.
    size_t firstNew = _objects.size();
    bool known = _sceneSource && _sceneSource(*this, name);
    if (!known) Log::Warning("no scene named \"" + name + "\"");
    // The name and the load count change even for an unknown scene; the return value tells the two
    // cases apart.
    _sceneName = name;
    ++_sceneLoads;
    std::vector<GameObject*> loaded;
    // Gathered before anything wakes, because an Awake may create objects and so grow _objects
    // during the walk.
    for (size_t index = firstNew; index < _objects.size(); ++index) loaded.push_back(_objects[index].get());
    ActivateLoaded(loaded);
    return known;
}

template <class Call>
void Runtime::CallEach(const std::vector<Component*>& list, Call call) {
    // Calls may add, enable or destroy components: walk a copy of the list as it was. The copy
    // reuses its storage, unless a call moment runs inside another (a test driving the loop).
    CallScope scope(*this);
    std::vector<Component*> nested;
    std::vector<Component*>& snapshot = _callDepth == 1 ? _callSnapshot : nested;
    snapshot.assign(list.begin(), list.end());
    for (Component* component : snapshot) {
        // Tested at the moment of the call: a component disabled earlier in this walk is skipped,
        // and one that has not had its Start gets no update yet.
        if (component->_live && component->_started) call(*component);
    }
}

void Runtime::RunPendingStarts() {
    if (_enabledUnstarted == 0) return;
    CallScope scope(*this);
    std::vector<Component*> nested;
    std::vector<Component*>& snapshot = _callDepth == 1 ? _startSnapshot : nested;
    snapshot.assign(_unstarted.begin(), _unstarted.end());
    for (Component* component : snapshot) {
        if (component->_live && !component->_started) {
            // A component's first Start ends its coming into play (its subscriptions, its labels and
            // effects made): the frame it runs in changes the scene as its Awake's did.
            ++_sceneChanges;
            // Set before the call, so a frame driven from inside Start does not start the
            // component a second time.
            component->_started = true;
            --_enabledUnstarted;
            component->Start();
        }
    }
    // Removal waits until the walk is over; components that are still disabled stay listed for a
    // later call.
    std::erase_if(_unstarted, [](const Component* component) { return component->_started; });
}

void Runtime::PhysicsSteps() {
    const double step = _time._fixedDeltaTime;
    // While the time scale is zero nothing accumulates, so no burst of steps follows a pause.
    if (step <= 0 || _time._timeScale <= 0) return;
    // With a 0.02 s step, a 0.05 s frame runs two steps and carries 0.01 over; the next such frame
    // has 0.06 and runs three.
    _fixedAccumulator += _time._deltaTime;
    int steps = 0;
    // A little slack so that 1/60 s frames against a 0.02 s step do not drift by rounding.
    while (_fixedAccumulator + 1e-9 >= step && steps < MaxPhysicsStepsPerFrame) {
        _fixedAccumulator -= step;
        ++steps;
        _time._fixedTime += step;
        ++_time._fixedStepCount;
        _time._inFixedStep = true;
        // Repeated in each step, so a component enabled during the previous step has its Start
        // before its first FixedUpdate.
        RunPendingStarts();
        CallEach(_fixedUpdates, [](Component& component) { component.FixedUpdate(); });
        // The systems step after every FixedUpdate, so they work with what those calls have just
        // set.
        for (RuntimeSystem* system : _systems) system->FixedStep(static_cast<float>(step));
        _time._inFixedStep = false;
        _routines.ResumeAfterFixedStep();
    }
    // At the cap the remaining time is dropped, so one very long frame does not burden the
    // following ones with catching up. With a 0.02 s step the cap is one second.
    if (steps == MaxPhysicsStepsPerFrame) _fixedAccumulator = 0;
}

void Runtime::Frame(float realDeltaSeconds) {
    if (realDeltaSeconds < 0) realDeltaSeconds = 0;
    const uint64_t changesBefore = _sceneChanges;
    // Counted up first, so routines suspended in the previous frame see a later frame in this one.
    ++_time._frameCount;
    _time._unscaledDeltaTime = realDeltaSeconds;
    _time._realtime += realDeltaSeconds;
    // The limit applies before the time scale, and to game time only: with a maximum of 0.1 and a
    // scale of 2, a 0.5 s frame adds 0.5 to real time but 0.2 to game time.
    _time._deltaTime = std::min(realDeltaSeconds, _time._maximumDeltaTime) * _time._timeScale;
    _time._time += _time._deltaTime;
    // Each frame moves the average a fifth of the way: from 0.02, a frame of 0.04 gives 0.024. The
    // first frame seeds it, so it does not climb up from zero.
    _time._smoothDeltaTime =
        _time._frameCount == 1 ? _time._deltaTime : 0.8f * _time._smoothDeltaTime + 0.2f * _time._deltaTime;

    if (_platform) _platform->RunMainThreadCallbacks();
    // Called here as well as in PhysicsSteps, because a frame may run no physics step at all and
    // its updates still need started components.
    RunPendingStarts();
    PhysicsSteps();
    MarkMoment(FrameMoment::Physics);
    for (RuntimeSystem* system : _systems) system->HandleInput(_input);
    CallEach(_updates, [](Component& component) { component.Update(); });
    _routines.ResumeAfterUpdate();
    MarkMoment(FrameMoment::Update);
    for (RuntimeSystem* system : _systems) system->Animate(_time._deltaTime);
    MarkMoment(FrameMoment::Animation);
    CallEach(_lateUpdates, [](Component& component) { component.LateUpdate(); });
    MarkMoment(FrameMoment::LateUpdate);
    for (RuntimeSystem* system : _systems) system->Render();
    // Comes before FlushDestroyed, so objects whose destruction these routines request can go in
    // the same frame.
    _routines.ResumeAtEndOfFrame();
    FlushDestroyed();
    // The routines a frame that changed the scene started (a piece's, a screen's) used up blocks
    // kept free: they are made again now, not in the steady frame that next starts one.
    if (_sceneChanges != changesBefore) _routines.MakeRoom();
    MarkMoment(FrameMoment::Render);
    _input.EndFrame();
    if (_pendingScene) {
        std::string scene = std::move(*_pendingScene);
        // Cleared before loading, so a scene requested while the new one wakes up is kept for the
        // end of the next frame.
        _pendingScene.reset();
        LoadSceneNow(scene);
    }
}

}  // namespace Engine
