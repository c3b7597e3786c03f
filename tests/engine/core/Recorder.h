#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"

namespace Engine::Testing {

/// A component that writes every call moment it gets into a shared log as "<label>.<moment>".
class Recorder : public Component {
public:
    std::string Label = "r";
    std::shared_ptr<std::vector<std::string>> Log = std::make_shared<std::vector<std::string>>();
    Ref<GameObject> Target;  // for cloning tests
    Ref<Recorder> Peer;
    std::shared_ptr<Mesh> Shape;  // for mesh loading tests

    static void Fields(FieldList<Recorder> f) {
        f("Label", &Recorder::Label);
        f("Target", &Recorder::Target);
        f("Peer", &Recorder::Peer);
        f("Shape", &Recorder::Shape);
    }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& moment) { Log->push_back(Label + "." + moment); }
};

/// A recorder that other types can sort before (execution order).
class EarlyRecorder : public Recorder {};

inline void RegisterTestComponents(Runtime& runtime) {
    runtime.Components().Register<Recorder>("Recorder");
    runtime.Components().Register<EarlyRecorder>("EarlyRecorder", -100);
}

}  // namespace Engine::Testing
