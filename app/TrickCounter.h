#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/SpareMapNodes.h"
#include "game/Messages.h"

namespace Engine {
class Runtime;
}

namespace Kestrane::App {

/// Counts the run's tricks by kind for the session line, from what the tricks announce: "jump" (a
/// jump over a second: its banner), "longJump" (its exclamation), "twoWheels", "roll", "flip",
/// "turnsInTheAir", "loopTheLoop", "under", "partsOff" (a burst of parts knocked off), "height" (a
/// big drop landed) and "drift" (a drift announced with its distance).
class TrickCounter {
public:
    /// A text of the run, whose sender is looked for among the trick components of `runtime`.
    void Count(Engine::Runtime& runtime, const Messages::DisplayTextMessage& message);
    void Count(const Messages::DriftMessage& message);
    const std::map<std::string, int>& Counts() const { return _counts; }
    /// Makes an entry ahead for every kind, so that a run's first trick of a kind takes no memory
    /// (the counts still hold only the kinds done).
    void MakeRoom();

private:
    /// The kind of trick whose component sent a text of `type`; empty for none.
    static std::string_view KindOf(Engine::Runtime& runtime, const std::shared_ptr<void>& sender,
                                   Messages::DisplayTextMessageType type);

    void Add(std::string_view kind);

    std::map<std::string, int> _counts;
    Engine::SpareMapNodes<std::map<std::string, int>> _spareNodes;
};

}  // namespace Kestrane::App
