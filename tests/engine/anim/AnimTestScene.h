#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"

namespace Engine::Testing {

/// Takes the clips' events and has a float property for curves to drive.
class EventReceiver : public Component {
public:
    float alpha = 1;
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    void Note(const std::string& what) { calls->push_back(what); }
};

/// A runtime with the animation system, a receiver on object "Panel" with a child "Body", and a way
/// to add clips quickly.
class AnimTestScene {
public:
    AnimTestScene() {
        runtime.Time().SetMaximumDeltaTime(10);  // long frames jump over events
        RegisterAnimComponents(runtime.Components());
        system.Properties().Register<EventReceiver>(
            "EventReceiver", "alpha", [](EventReceiver& receiver, float value) { receiver.alpha = value; });
        for (const char* name : {"Hit", "Finished"}) {
            system.Operations().Register<EventReceiver>(name, [name](EventReceiver& receiver,
                                                                     const AnimationEvent& event) {
                receiver.Note(std::string(name) + "@" + std::to_string(static_cast<int>(event.time * 100)));
            });
        }
        panel = runtime.CreateGameObject("Panel");
        body = runtime.CreateGameObject("Body", &panel->transform());
        receiver = panel->AddComponent<EventReceiver>();
    }

    /// A clip moving "Body" from x 0 to 10 over one second and fading the panel's alpha from 1 to 0.
    AnimationClip MoveAndFade(const std::string& name, ClipWrapMode mode) {
        AnimationClip clip;
        clip.name = name;
        clip.wrapMode = mode;
        clip.curves.push_back({"Body", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 10)});
        clip.curves.push_back({"", "EventReceiver", "alpha", AnimationCurve::Linear(0, 1, 1, 0)});
        return clip;
    }
    static AnimationEvent Event(float time, const char* function) {
        AnimationEvent event;
        event.time = time;
        event.functionName = function;
        return event;
    }
    void Frames(int count, float seconds) {
        for (int frame = 0; frame < count; ++frame) runtime.Frame(seconds);
    }
    float BodyX() const { return body->transform().LocalPosition().x; }

    Runtime runtime;
    AnimationSystem system{runtime};
    GameObject* panel;
    GameObject* body;
    EventReceiver* receiver;
};

}  // namespace Engine::Testing
