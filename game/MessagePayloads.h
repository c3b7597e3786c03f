#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <utility>

#include "game/Common.h"
#include "game/TransformCopy.h"

namespace Engine {
class AudioClip;
}

// The records that messages carry. The publisher fills a record once and never changes it after
// publishing; subscribers read it while handling and do not keep it.

namespace Kestrane {

/// A clip for the interface audio source to play once.
struct AudioSourceMessageBody {
    Common::AudioSourceMessageType type = Common::AudioSourceMessageType::None;
    std::shared_ptr<Engine::AudioClip> audioClip;  // none: there is nothing to play
};

}  // namespace Kestrane

namespace Kestrane::Messages {

/// Which interface text a DisplayTextMessage asks for.
enum class DisplayTextMessageType : int32_t {
    DisplayTextMessage = 0,
    DisplayTextMessageRight = 1,
    DisplayTextLevelUp = 2,
    DisplayTextTrackCompleted = 3,
};

/// Which interface text has finished its animation and may be removed.
enum class UIMessageType : int32_t {
    None = 0,
    RemoveOutstanding = 1,
    RemoveLevelUp = 2,
    RemoveTrackCompleted = 3,
};

struct DashboardMessageBody {
    DashboardMessageBody(int value, Common::DashboardType type) : Value(value), Type(type) {}

    int Value;
    Common::DashboardType Type;
};

struct DisplayTextMessageContent {
    DisplayTextMessageType type = DisplayTextMessageType::DisplayTextMessage;
    std::string message;  // already localized; empty for texts that show only a value
    int value = 0;        // points, for a completed track
};

struct DriftMessageBody {
    DriftMessageBody(float driftDistance, Common::Drift driftState)
        : driftDistance(driftDistance), driftState(driftState) {}

    float driftDistance;  // metres
    Common::Drift driftState;
};

/// The field carries the name of its type, so the type is always spelled with its namespace here.
struct PowerUpMessageBody {
    PowerUpMessageBody() = default;
    explicit PowerUpMessageBody(Common::PowerUpType type) : Type(type) {}
    PowerUpMessageBody(Common::PowerUpType type, std::shared_ptr<Kestrane::TransformCopy> transformCopy)
        : Type(type), TransformCopy(std::move(transformCopy)) {}

    Common::PowerUpType Type = Common::PowerUpType::None;
    /// Where the pickup was, compared by identity with the spawn points; none when not placed.
    std::shared_ptr<Kestrane::TransformCopy> TransformCopy;
};

struct UIMessageBody {
    explicit UIMessageBody(std::shared_ptr<Kestrane::TransformCopy> transformCopy)
        : TransformCopy(std::move(transformCopy)) {}

    std::shared_ptr<Kestrane::TransformCopy> TransformCopy;
};

struct WheelsOffGroundMessageBody {
    /// The position stays at zero.
    explicit WheelsOffGroundMessageBody(Common::WheelOffGround messageType) : messageType(messageType) {}
    WheelsOffGroundMessageBody(Common::WheelOffGround messageType, float x, float y, float z)
        : messageType(messageType), position(x, y, z) {}

    Common::WheelOffGround messageType;
    glm::vec3 position{0.0f};  // the vehicle's world position, metres
};

}  // namespace Kestrane::Messages
