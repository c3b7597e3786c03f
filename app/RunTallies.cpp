/*
 * Gives each loaded scene its own tally and turns that tally into a session line when its run
 * ends. A new scene is noticed by comparing the runtime's load count with the one stored at the
 * last AddTally, so AfterFrame has to follow each frame. The tally reports back through a callback
 * that holds this object's address.
 */
#include "app/RunTallies.h"

#include "app/GameSession.h"
#include "app/SessionTally.h"
#include "engine/core/GameObject.h"
#include "game/GameManager.h"

namespace Kestrane::App {

RunTallies::RunTallies(GameSession& session) : _session(session) {
    AddTally();
}

void RunTallies::AddTally() {
    Engine::Runtime& runtime = _session.Runtime();
    _sceneLoads = runtime.SceneLoadCount();
    _tally = runtime.CreateGameObject("SessionTally")->AddComponent<SessionTally>();
    _tally->finished = [this](SessionTally& tally) {
        GameManager* manager = GameManager::Instance();
        // The key is copied: a view of a temporary made by the conditional would dangle.
        const std::string reasonKey = manager ? manager->SessionStats.Reason : std::string();
        const std::string_view reason = GameSession::ReasonWord(reasonKey);
        _finishedRuns.push_back(_session.SummaryLine(&tally, reason));
        // Set before runFinished is called, so a listener that asks LastFinishedRunLeft gets an
        // answer about this run.
        _lastFinishedLoad = _sceneLoads;
        if (runFinished) runFinished(_finishedRuns.back());
    };
}

bool RunTallies::AfterFrame() {
    if (_session.Runtime().SceneLoadCount() == _sceneLoads) return false;
    AddTally();
    return true;
}

bool RunTallies::LastFinishedRunLeft() const {
    // Minus one means no run has finished yet. A run finished in load 3 counts as left once the
    // load count is 4.
    return _lastFinishedLoad >= 0 && _session.Runtime().SceneLoadCount() != _lastFinishedLoad;
}

std::string RunTallies::CutLine() {
    return _session.SummaryLine(_tally, "cut");
}

}  // namespace Kestrane::App
