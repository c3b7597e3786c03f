#pragma once

#include <memory>
#include <string>

#include "game/Common.h"
#include "game/MessagePayloads.h"
#include "game/TransformCopy.h"
#include "messenger/GameMessage.h"

// Every message that travels through the hub. Each is a class of its own, so subscribers choose
// by type; each takes (sender, content) and adds nothing to its base. The sender is the
// publishing component: never empty, and held weakly. A message is created fresh for every
// publish and lives only while it is delivered.

namespace Kestrane {

/// Play a clip once on the interface audio source.
class AudioSourceMessage : public GameMessenger::GenericGameMessage<AudioSourceMessageBody> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Kestrane

namespace Kestrane::Messages {

/// The vehicle is killed or damaged; the content says why.
class BodyPartKillMessage : public GameMessenger::GenericGameMessage<Common::BodyPartKillType> {
public:
    using GenericGameMessage::GenericGameMessage;
};

/// A breakable part announces itself; content = the part's scene object name.
class BodyPartMessageRegister : public GameMessenger::GenericGameMessage<std::string> {
public:
    using GenericGameMessage::GenericGameMessage;
};

/// A part has broken off; content = the part's name, or Common::MESSAGE_ALL for every part.
class BodyPartMessageRemove : public GameMessenger::GenericGameMessage<std::string> {
public:
    using GenericGameMessage::GenericGameMessage;
};

/// Show the part-lost text; content empty.
class BodyPartMessageDisplay : public GameMessenger::GenericGameMessage<std::string> {
public:
    using GenericGameMessage::GenericGameMessage;
};

/// A boost ramp is entered or left.
class BoostMessage : public GameMessenger::GenericGameMessage<Common::BoostType> {
public:
    using GenericGameMessage::GenericGameMessage;
};

/// A control or screen-flow event.
class ButtonEventMessage : public GameMessenger::GenericGameMessage<Common::ButtonType> {
public:
    using GenericGameMessage::GenericGameMessage;
};

/// The name of the scene object the camera orbits at the end of a run.
class CameraMessage : public GameMessenger::GenericGameMessage<std::string> {
public:
    using GenericGameMessage::GenericGameMessage;
};

class DashboardMessage : public GameMessenger::GenericGameMessage<DashboardMessageBody> {
public:
    using GenericGameMessage::GenericGameMessage;
};

/// Show a text in the game interface.
class DisplayTextMessage : public GameMessenger::GenericGameMessage<DisplayTextMessageContent> {
public:
    using GenericGameMessage::GenericGameMessage;
};

/// Distance travelled since the previous frame, scaled by half the vehicle's mean scale.
class DistanceMessage : public GameMessenger::GenericGameMessage<float> {
public:
    using GenericGameMessage::GenericGameMessage;
};

/// A drift longer than the drifter's threshold has ended.
class DriftMessage : public GameMessenger::GenericGameMessage<DriftMessageBody> {
public:
    using GenericGameMessage::GenericGameMessage;
};

/// A drift started or ended.
class DriftMessageSimple : public GameMessenger::GenericGameMessage<Common::Drift> {
public:
    using GenericGameMessage::GenericGameMessage;
};

/// The start countdown has finished and the run begins; content 0.
class GamestartMessage : public GameMessenger::GenericGameMessage<int> {
public:
    using GenericGameMessage::GenericGameMessage;
};

/// An amount to add to the loading screen's progress (percent).
class LevelLoadMessage : public GameMessenger::GenericGameMessage<float> {
public:
    using GenericGameMessage::GenericGameMessage;
};

class PowerUpMessage : public GameMessenger::GenericGameMessage<PowerUpMessageBody> {
public:
    using GenericGameMessage::GenericGameMessage;
};

/// Points were added.
class ScoreMessage : public GameMessenger::GenericGameMessage<Common::ScoreMessageType> {
public:
    using GenericGameMessage::GenericGameMessage;
};

/// A spawn point registers its pose; the game manager keys spawn points by this very record.
class SpawnPointMessage : public GameMessenger::GenericGameMessage<std::shared_ptr<TransformCopy>> {
public:
    using GenericGameMessage::GenericGameMessage;
};

/// Vehicle speed in km/h, truncated.
class SpeedMessage : public GameMessenger::GenericGameMessage<int> {
public:
    using GenericGameMessage::GenericGameMessage;
};

/// The stall countdown started or was cancelled.
class SuicideMessage : public GameMessenger::GenericGameMessage<Common::SuicideMessageType> {
public:
    using GenericGameMessage::GenericGameMessage;
};

/// An interface text finished its animation and may be removed.
class UIMessage : public GameMessenger::GenericGameMessage<UIMessageType> {
public:
    using GenericGameMessage::GenericGameMessage;
};

/// The pose of the end-of-run orbit target.
class UIMessageWithBody : public GameMessenger::GenericGameMessage<UIMessageBody> {
public:
    using GenericGameMessage::GenericGameMessage;
};

class WarningLightMessage : public GameMessenger::GenericGameMessage<Common::WarningLightType> {
public:
    using GenericGameMessage::GenericGameMessage;
};

/// Which wheels left or regained the ground, with the vehicle's position.
class WheelsOffGroundMessage : public GameMessenger::GenericGameMessage<WheelsOffGroundMessageBody> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Kestrane::Messages

/// A loop-the-loop trigger was passed, or the loop was completed.
class LoopTheLoopTriggerMessage : public GameMessenger::GenericGameMessage<Kestrane::Common::RampLoopType> {
public:
    using GenericGameMessage::GenericGameMessage;
};
