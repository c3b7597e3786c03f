/*
 * Finds which component sent a text, turns that into the name of a trick kind, and adds one to the
 * kind's count. Count passes the message's sender to KindOf, which tries the component types that
 * go with the text's type; Add then raises the entry. A drift message needs no search and goes
 * straight to Add.
 */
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

/// Whether `sender` is a live component of type T anywhere in the scene (known by its address; the
/// walk makes no list, since it runs in the frame of a trick).
template <class T>
bool SentBy(Engine::Runtime& runtime, const std::shared_ptr<void>& sender) {
    // The sender is a bare void pointer and carries no type, so its address is matched to a
    // component first and As<T> asked of that. A match settles the object: a destroyed component
    // or one of another type gives false.
    return runtime.AnyObject([&](const Engine::GameObject& object) {
        for (const auto& component : object.Components()) {
            if (static_cast<const void*>(component.get()) == sender.get())
                return !component->IsDestroyed() && component->As<T>() != nullptr;
        }
        return false;
    });
}

// Holds each name KindOf can return, plus "drift". MakeRoom works from this list, so a new kind
// has to be added here as well to get its entry made ahead.
constexpr std::string_view Kinds[] = {"jump",     "longJump",      "twoWheels",   "roll",
                                      "flip",     "turnsInTheAir", "loopTheLoop", "under",
                                      "partsOff", "height",        "drift"};

}  // namespace

std::string_view TrickCounter::KindOf(Engine::Runtime& runtime, const std::shared_ptr<void>& sender,
                                      Type type) {
    // Banners come with the trick; exclamations when its cool-down completes.
    if (type == Type::DisplayTextMessageRight) {
        if (SentBy<UI::Tricks::AirTime>(runtime, sender)) return "jump";
        if (SentBy<UI::Tricks::TrickLoopRoll>(runtime, sender)) return "roll";
        if (SentBy<UI::Tricks::TrickVerticalLoopRoll>(runtime, sender)) return "flip";
        if (SentBy<TrickAroundLoopRoll>(runtime, sender)) return "turnsInTheAir";
        return {};
    }
    if (type != Type::DisplayTextMessage) return {};
    // The same component as for "jump" above: only the text's type tells the two apart, so one
    // jump can count under both names.
    if (SentBy<UI::Tricks::AirTime>(runtime, sender)) return "longJump";
    if (SentBy<UI::Tricks::TrickTwoWheels>(runtime, sender)) return "twoWheels";
    if (SentBy<TrickLoopTheLoop>(runtime, sender)) return "loopTheLoop";
    if (SentBy<Terrain::RampUnderCollider>(runtime, sender)) return "under";
    if (SentBy<UI::Tricks::BodyPartRemovedText>(runtime, sender)) return "partsOff";
    if (SentBy<UI::HeightWatcher>(runtime, sender)) return "height";
    return {};
}

void TrickCounter::Count(Engine::Runtime& runtime, const Messages::DisplayTextMessage& message) {
    // A message without a sender, or whose sender is none of the known tricks, leaves the counts
    // unchanged.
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
