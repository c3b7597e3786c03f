#include "app/TrickCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "terrain/RampUnderCollider.h"
#include "ui/tricks/AirTime.h"
#include "ui/tricks/BodyPartRemovedText.h"
#include "ui/tricks/HeightWatcher.h"
#include "ui/tricks/RotationTrick.h"
#include "ui/tricks/TrickAroundLoopRoll.h"
#include "ui/tricks/TrickLoopTheLoop.h"
#include "ui/tricks/TrickTwoWheels.h"

namespace Kestrane::App {
namespace {

using Type = Messages::DisplayTextMessageType;

/// The live component of the scene at the sender's address, or null. The sender is known by its
/// address only; the walk compares addresses and makes no list, as it runs in the frame of a trick.
const Engine::Component* SenderComponent(const Engine::Runtime& runtime, const void* sender) {
    const Engine::Component* found = nullptr;
    runtime.AnyObject([&](const Engine::GameObject& object) {
        for (const auto& component : object.Components()) {
            if (static_cast<const void*>(component.get()) != sender) continue;
            if (!component->IsDestroyed()) found = component.get();
            return true;
        }
        return false;
    });
    return found;
}

template <class T>
bool Is(const Engine::Component& component) {
    return component.As<T>() != nullptr;
}

constexpr std::string_view Kinds[] = {"jump",     "longJump",      "twoWheels",   "roll",
                                      "flip",     "turnsInTheAir", "loopTheLoop", "under",
                                      "partsOff", "height",        "drift"};

}  // namespace

std::string_view TrickCounter::KindOf(const Engine::Runtime& runtime, const std::shared_ptr<void>& sender,
                                      Type type) {
    if (type != Type::DisplayTextMessageRight && type != Type::DisplayTextMessage) return {};
    const Engine::Component* component = SenderComponent(runtime, sender.get());
    if (!component) return {};
    // Banners come with the trick; exclamations when its cool-down completes.
    if (type == Type::DisplayTextMessageRight) {
        if (Is<UI::Tricks::AirTime>(*component)) return "jump";
        if (Is<UI::Tricks::TrickLoopRoll>(*component)) return "roll";
        if (Is<UI::Tricks::TrickVerticalLoopRoll>(*component)) return "flip";
        if (Is<TrickAroundLoopRoll>(*component)) return "turnsInTheAir";
        return {};
    }
    if (Is<UI::Tricks::AirTime>(*component)) return "longJump";
    if (Is<UI::Tricks::TrickTwoWheels>(*component)) return "twoWheels";
    if (Is<TrickLoopTheLoop>(*component)) return "loopTheLoop";
    if (Is<Terrain::RampUnderCollider>(*component)) return "under";
    if (Is<UI::Tricks::BodyPartRemovedText>(*component)) return "partsOff";
    if (Is<UI::HeightWatcher>(*component)) return "height";
    return {};
}

void TrickCounter::Count(Engine::Runtime& runtime, const Messages::DisplayTextMessage& message) {
    if (auto sender = message.Sender()) {
        if (std::string_view kind = KindOf(runtime, sender, message.Content.type); !kind.empty()) Add(kind);
    }
}

void TrickCounter::Count(const Messages::DriftMessage&) {
    Add("drift");
}

void TrickCounter::MakeRoom() {
    std::string keys[std::size(Kinds)];
    for (size_t index = 0; index < std::size(Kinds); ++index) keys[index] = Kinds[index];
    _spareNodes.MakeFor(_counts, keys);
}

void TrickCounter::Add(std::string_view kind) {
    ++_spareNodes.Entry(_counts, std::string(kind));  // the kinds' names are short: kept in the string
}

}  // namespace Kestrane::App
