#include "app/HeadlessDriver.h"

#include "app/GameSession.h"
#include "app/SessionTally.h"
#include "engine/core/GameObject.h"
#include "game/GameManager.h"

namespace Kestrane::App {

HeadlessDriver::HeadlessDriver(GameSession& session, const std::string& autopilot)
    : _session(session), _autopilot(autopilot) {
    AddTally();
}

void HeadlessDriver::AddTally() {
    Engine::Runtime& runtime = _session.Runtime();
    _sceneLoads = runtime.SceneLoadCount();
    _tally = runtime.CreateGameObject("HeadlessDriver")->AddComponent<SessionTally>();
    _tally->finished = [this](SessionTally& tally) {
        GameManager* manager = GameManager::Instance();
        // The key is copied: a view of a temporary made by the conditional would dangle.
        const std::string reasonKey = manager ? manager->SessionStats.Reason : std::string();
        const std::string_view reason = GameSession::ReasonWord(reasonKey);
        _finishedRuns.push_back(_session.SummaryLine(&tally, reason));
        _lastFinishedLoad = _sceneLoads;
    };
}

void HeadlessDriver::Frame() {
    Engine::Runtime& runtime = _session.Runtime();
    _screens.Press(runtime);
    _autopilot.Drive(runtime);
    runtime.Frame(FrameSeconds);
    // The scene was loaded again (a new run, or after the terms were accepted): a new tally for it.
    if (runtime.SceneLoadCount() != _sceneLoads) AddTally();
}

bool HeadlessDriver::PlayUntil(GameManager::GameStates state, int maxFrames) {
    auto reached = [state] {
        GameManager* manager = GameManager::Instance();
        return manager && manager->GameState() == state;
    };
    for (int frame = 0; frame < maxFrames && !reached(); ++frame) Frame();
    return reached();
}

bool HeadlessDriver::LastFinishedRunLeft() const {
    return _lastFinishedLoad >= 0 && _session.Runtime().SceneLoadCount() != _lastFinishedLoad;
}

std::string HeadlessDriver::CutLine() {
    return _session.SummaryLine(_tally, "cut");
}

}  // namespace Kestrane::App
