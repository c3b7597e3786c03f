/*
 * Owns the object trees that serve as templates and makes deep copies of object trees. Create,
 * CreateChild and Keep hand objects to one owning list, while a name map beside it points at the
 * roots made by Create, which is what Get searches. CloneHierarchy is separate from the library:
 * it first copies the whole tree, noting which copy stands for which original, and then walks the
 * fields of the copied components to redirect references inside the tree.
 */
#include "engine/core/TemplateLibrary.h"

#include <stdexcept>
#include <unordered_map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"

namespace Engine {

GameObject* TemplateLibrary::Create(const std::string& assetName) {
    // Checked before anything is built, so a refused name leaves the library unchanged.
    if (_byName.contains(assetName)) throw std::invalid_argument("template defined twice: " + assetName);
    auto root = std::make_shared<GameObject>(_runtime, assetName, true);
    _objects.push_back(root);
    _byName[assetName] = root.get();
    return root.get();
}

// The child goes into the owning list but not into the name map, so Get cannot find it; it is
// reached through its parent's transform.
GameObject* TemplateLibrary::CreateChild(GameObject& parent, std::string name) {
    auto child = std::make_shared<GameObject>(_runtime, std::move(name), true);
    child->transform().SetParent(&parent.transform(), false);
    _objects.push_back(child);
    return child.get();
}

GameObject* TemplateLibrary::Get(std::string_view assetName) const {
    auto found = _byName.find(assetName);
    return found == _byName.end() ? nullptr : found->second;
}

std::vector<std::string> TemplateLibrary::Names() const {
    std::vector<std::string> names;
    for (auto& [name, root] : _byName) names.push_back(name);
    return names;
}

// Adds ownership only: no name is registered, so the caller has to hold on to the root pointer to
// find the tree again.
void TemplateLibrary::Keep(std::vector<std::shared_ptr<GameObject>> objects) {
    for (auto& object : objects) _objects.push_back(std::move(object));
}

namespace {

/// Points references at the copies of what they referenced in the original; references to
/// anything outside the original (other templates, scene objects) stay as they are.
class RemapVisitor final : public PartialFieldVisitor {
public:
    RemapVisitor(const std::unordered_map<const GameObject*, GameObject*>& objects,
                 const std::unordered_map<const Component*, Component*>& components)
        : _objects(objects), _components(components) {}

    void Visit(const char*, RefAccess& ref) override {
        if (ref.IsComponentRef()) {
            // A null reference or one to something outside the tree has no entry in the map and is
            // left alone.
            auto found = _components.find(ref.AsComponent());
            if (found != _components.end()) ref.SetComponent(found->second);
        } else {
            auto found = _objects.find(ref.Object());
            if (found != _objects.end()) ref.SetObject(found->second);
        }
    }
    void Visit(const char*, ListAccess& list) override {
        for (size_t index = 0; index < list.Size(); ++index) list.VisitElement(*this, index);
    }
    void Visit(const char*, StructAccess& record) override { record.VisitFields(*this); }

private:
    const std::unordered_map<const GameObject*, GameObject*>& _objects;
    const std::unordered_map<const Component*, Component*>& _components;
};

// Copies a node before its children, so the parent copy exists when a child is attached and the
// root ends up first in `copies`. The root copy gets no parent, even when the source has one, but
// keeps the source's local pose.
void CopyTree(Runtime& runtime, const GameObject& source, GameObject* parentCopy, bool asTemplate,
              std::vector<std::shared_ptr<GameObject>>& copies,
              std::unordered_map<const GameObject*, GameObject*>& objectMap,
              std::unordered_map<const Component*, Component*>& componentMap) {
    auto copy = std::make_shared<GameObject>(runtime, source.Name(), asTemplate);
    copy->SetTag(source.Tag());
    copy->SetLayer(source.Layer());
    copy->SetStatic(source.IsStatic());
    copy->SetActive(source.ActiveSelf());  // no call moments: the copy is in no scene yet
    Transform& transform = copy->transform();
    if (parentCopy) transform.SetParent(&parentCopy->transform(), false);
    transform.SetLocalPosition(source.transform().LocalPosition());
    transform.SetLocalRotation(source.transform().LocalRotation());
    transform.SetLocalScale(source.transform().LocalScale());
    objectMap[&source] = copy.get();
    copies.push_back(copy);
    for (auto& component : source.Components()) {
        // Skipped components get no map entry either, so a reference to one is not redirected.
        if (component->IsDestroyed()) continue;
        auto cloned = component->Type().clone(*component);
        componentMap[component.get()] = copy->AddComponent(std::move(cloned));
    }
    for (Transform* child : source.transform().Children()) {
        CopyTree(runtime, child->gameObject(), copy.get(), asTemplate, copies, objectMap, componentMap);
    }
}

}  // namespace

std::vector<std::shared_ptr<GameObject>> CloneHierarchy(Runtime& runtime, const GameObject& original,
                                                        bool asTemplate) {
    std::vector<std::shared_ptr<GameObject>> copies;
    std::unordered_map<const GameObject*, GameObject*> objectMap;
    std::unordered_map<const Component*, Component*> componentMap;
    runtime.ObjectsBuilt();
    CopyTree(runtime, original, nullptr, asTemplate, copies, objectMap, componentMap);
    // Has to wait until the whole tree is copied: a component on the root may refer to a child
    // whose copy did not exist when that component was cloned.
    RemapVisitor remap(objectMap, componentMap);
    for (auto& copy : copies) {
        for (auto& component : copy->Components()) component->Type().visitFields(*component, remap);
    }
    // Transforms link to each other by plain pointers, so the caller must keep every element, not
    // just the root.
    return copies;
}

}  // namespace Engine
