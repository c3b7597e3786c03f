// SceneData::Dump: an object tree and its components' declared fields as JSON.

#include <nlohmann/json.hpp>

#include "engine/core/AnimationCurveJson.h"
#include "engine/core/AudioClip.h"
#include "engine/core/EulerAngles.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneData.h"
#include "engine/core/SceneJson.h"

namespace Engine {
namespace {

using SceneJson::Json;

/// Writes declared fields as JSON, references as their object's name path.
class FieldWriter final : public FieldVisitor {
public:
    // Borrows the JSON value it writes into, so `out` has to outlive the writer.
    explicit FieldWriter(Json& out) { _stack.push_back(&out); }
    void Visit(const char* name, bool& value) override { Put(name, value); }
    void Visit(const char* name, int32_t& value) override { Put(name, value); }
    void Visit(const char* name, float& value) override { Put(name, value); }
    void Visit(const char* name, std::string& value) override { Put(name, value); }
    void Visit(const char* name, glm::vec2& v) override { Put(name, Json::array({v.x, v.y})); }
    void Visit(const char* name, glm::vec3& v) override { Put(name, Json::array({v.x, v.y, v.z})); }
    void Visit(const char* name, glm::vec4& v) override { Put(name, Json::array({v.x, v.y, v.z, v.w})); }
    // Written as Euler angles [x, y, z], the form in which FieldReader takes a quaternion field.
    void Visit(const char* name, glm::quat& q) override {
        glm::vec3 e = EulerFromQuaternion(q);
        Put(name, Json::array({e.x, e.y, e.z}));
    }
    void Visit(const char* name, RefAccess& ref) override {
        GameObject* object = ref.Object();
        Put(name, object ? Json(PathOf(*object)) : Json(nullptr));
    }
    void Visit(const char* name, ListAccess& list) override {
        Json array = Json::array();
        for (size_t index = 0; index < list.Size(); ++index) {
            Json element;
            // A writer of its own fills each element, with _element set so that Put assigns the
            // value whole instead of under a name. An element that is a record still gets named
            // fields, because the record overload builds another writer whose flag is false.
            FieldWriter writer(element);
            writer._element = true;
            list.VisitElement(writer, index);
            array.push_back(element);
        }
        Put(name, array);
    }
    void Visit(const char* name, std::shared_ptr<Mesh>& mesh) override {
        // A summary in place of the geometry: the index list holds three entries per triangle, so
        // 36 indices give a triangleCount of 12.
        Put(name, mesh ? Json({{"name", mesh->name},
                               {"vertexCount", mesh->vertices.size()},
                               {"triangleCount", mesh->triangles.size() / 3}})
                       : Json(nullptr));
    }
    void Visit(const char* name, std::shared_ptr<Material>& material) override {
        Put(name, material ? SceneJson::WriteMaterial(*material) : Json(nullptr));
    }
    void Visit(const char* name, std::shared_ptr<AudioClip>& clip) override {
        Put(name, clip ? Json(clip->name) : Json(nullptr));
    }
    void Visit(const char* name, AnimationCurve& curve) override { Put(name, WriteAnimationCurve(curve)); }
    void Visit(const char* name, StructAccess& record) override {
        Json object = Json::object();
        FieldWriter writer(object);
        record.VisitFields(writer);
        Put(name, object);
    }

private:
    // Builds the path from the object upwards, putting each parent's name in front: Door below
    // Body below Car gives "Car/Body/Door". The prefix then makes it "@Car/Body/Door" in a
    // template and "/Car/Body/Door" in the live scene, the two rooted forms that
    // FieldReader::Resolve accepts.
    static std::string PathOf(const GameObject& object) {
        std::string path = object.Name();
        for (const Transform* node = object.transform().Parent(); node; node = node->Parent())
            path = node->gameObject().Name() + "/" + path;
        return (object.IsTemplate() ? "@" : "/") + path;
    }
    void Put(const char* name, Json value) {
        if (_element)
            *_stack.back() = std::move(value);
        else
            (*_stack.back())[name] = std::move(value);
    }
    // Put writes through the last pointer; the JSON belongs to the writer's creator.
    std::vector<Json*> _stack;
    bool _element = false;
};

// Dumps one object and calls itself for the children, so the JSON nests as the hierarchy does.
// Position, rotation and scale are the local ones, relative to the parent. Keys come out in the
// order they are assigned here, since Json is an ordered_json.
Json DumpObject(const GameObject& object) {
    Json out;
    out["name"] = object.Name();
    out["tag"] = object.Tag();
    out["layer"] = object.runtime().Layers().LayerToName(object.Layer());
    out["active"] = object.ActiveSelf();
    glm::vec3 p = object.transform().LocalPosition();
    glm::vec3 e = object.transform().LocalEulerAngles();
    glm::vec3 s = object.transform().LocalScale();
    out["position"] = {p.x, p.y, p.z};
    out["rotation"] = {e.x, e.y, e.z};
    out["scale"] = {s.x, s.y, s.z};
    Json components = Json::array();
    for (auto& component : object.Components()) {
        Json data;
        data["type"] = component->Type().name;
        data["enabled"] = component->Enabled();
        // The fields land in the same JSON object as type and enabled, next to them. They must be
        // written before push_back, which copies `data` as it is at that moment.
        FieldWriter writer(data);
        component->Type().visitFields(*component, writer);
        components.push_back(data);
    }
    out["components"] = components;
    Json children = Json::array();
    for (Transform* child : object.transform().Children())
        children.push_back(DumpObject(child->gameObject()));
    out["children"] = children;
    return out;
}

}  // namespace

std::string SceneData::Dump(const GameObject& object) {
    return DumpObject(object).dump(2);
}

}  // namespace Engine
