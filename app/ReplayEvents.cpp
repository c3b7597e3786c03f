/*
 * Translates between the engine's input calls and the events a replay stores. FromCall packs a key
 * or an axis into the event's code and a pointer position or axis value into its floats; ToCall
 * asks Known whether the code is in range and then unpacks them. No state is kept, so the two
 * switches must stay mirror images, or a recording would play back other input than was taken.
 */
#include "app/ReplayEvents.h"

namespace Kestrane::App {
namespace {

using Kind = Replay::Event::Kind;
using Type = Engine::InputCall::Type;

// Recorded axis events carry these numbers, so changing one would make older recordings drive the
// wrong axis or be refused.
constexpr uint8_t HorizontalAxis = 0;
constexpr uint8_t VerticalAxis = 1;

Kind PointerKind(Engine::PointerEvent::Kind kind) {
    switch (kind) {
        case Engine::PointerEvent::Kind::Down:
            return Kind::PointerDown;
        case Engine::PointerEvent::Kind::Move:
            return Kind::PointerMove;
        case Engine::PointerEvent::Kind::Up:
            break;
    }
    // Up leaves the switch to end here, which gives every path a return without a default case.
    return Kind::PointerUp;
}

}  // namespace

Replay::Event ReplayEvents::FromCall(const Engine::InputCall& call) {
    Replay::Event event;
    const auto key = static_cast<uint8_t>(call.key);
    switch (call.type) {
        case Type::PressKey:
            return {Kind::KeyDown, key};
        case Type::ReleaseKey:
            return {Kind::KeyUp, key};
        case Type::Pointer:
            // The code is 0 because Known refuses a pointer event with any other.
            return {PointerKind(call.pointer.kind), 0, call.pointer.pointerId, call.pointer.position.x,
                    call.pointer.position.y};
        case Type::AnalogHorizontal:
            return {Kind::Analog, HorizontalAxis, 0, call.value};
        case Type::AnalogVertical:
            return {Kind::Analog, VerticalAxis, 0, call.value};
    }
    return event;
}

bool ReplayEvents::Known(const Replay::Event& event) {
    switch (event.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            // Count itself is not a key, so the last code accepted is Count - 1.
            return event.code < static_cast<uint8_t>(Engine::Key::Count);
        case Kind::Analog:
            return event.code == HorizontalAxis || event.code == VerticalAxis;
        case Kind::Session:
            return event.code == ReplayEvents::WentToBackground || event.code == ReplayEvents::PhysicsSynced;
        default:
            return event.code == 0;
    }
}

std::optional<Engine::InputCall> ReplayEvents::ToCall(const Replay::Event& event) {
    if (!Known(event)) return std::nullopt;
    // Read only by the two key cases below; for the other kinds the cast value goes unused.
    const auto key = static_cast<Engine::Key>(event.code);
    auto pointer = [&event](Engine::PointerEvent::Kind kind) {
        return Engine::InputCall{
            Type::Pointer, Engine::Key::Left, {kind, event.pointerId, {event.x, event.y}}};
    };
    switch (event.kind) {
        case Kind::KeyDown:
            return Engine::InputCall{Type::PressKey, key};
        case Kind::KeyUp:
            return Engine::InputCall{Type::ReleaseKey, key};
        case Kind::PointerDown:
            return pointer(Engine::PointerEvent::Kind::Down);
        case Kind::PointerMove:
            return pointer(Engine::PointerEvent::Kind::Move);
        case Kind::PointerUp:
            return pointer(Engine::PointerEvent::Kind::Up);
        case Kind::Analog:
            // Known has let only the two axis codes through, so whatever is not horizontal is
            // vertical.
            return Engine::InputCall{
                event.code == HorizontalAxis ? Type::AnalogHorizontal : Type::AnalogVertical,
                Engine::Key::Left,
                {},
                event.x};
        // ReplayFeeder acts on these two kinds itself before it would ask for a call.
        case Kind::ScreenSize:
        case Kind::Session:
            break;
    }
    return std::nullopt;
}

}  // namespace Kestrane::App
