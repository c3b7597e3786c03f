#include "app/HeadlessDriver.h"

#include "app/GameSession.h"
#include "app/ScreenFlowStandIn.h"
#include "app/SessionTally.h"
#include "engine/core/GameObject.h"

namespace Kestrane::App {

HeadlessDriver::HeadlessDriver(GameSession& session, const std::string& autopilot)
    : _session(session), _autopilot(autopilot) {
    Engine::GameObject* driver = session.Runtime().CreateGameObject("HeadlessDriver");
    _tally = driver->AddComponent<SessionTally>();
    driver->AddComponent<ScreenFlowStandIn>();
}

void HeadlessDriver::Frame() {
    _autopilot.Drive(_session.Runtime());
    _session.Runtime().Frame(FrameSeconds);
}

}  // namespace Kestrane::App
