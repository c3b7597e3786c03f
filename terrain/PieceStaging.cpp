/*
 * Keeps one list of parts to wake and one of parts to destroy, and Step works through them one
 * entry at a time. Waking goes first: Step destroys nothing while a held part remains. An entry
 * whose object is already gone still uses up its step.
 */
#include "terrain/PieceStaging.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Kestrane::Terrain {
namespace {

/// The active parts under `object`, in the piece's order.
template <class Visit>
void ForEachPart(Engine::GameObject& object, const Visit& visit) {
    for (Engine::Transform* child : object.transform().Children()) {
        Engine::GameObject& node = child->gameObject();
        // Parts that are switched off in the piece stay out of the list, so waking never turns
        // them on.
        if (!node.ActiveSelf() || node.IsDestroyed()) continue;
        if (node.Components().empty() && !child->Children().empty()) {
            ForEachPart(node, visit);
        } else {
            visit(node);
        }
    }
}

}  // namespace

void PieceStaging::HoldBack(Engine::GameObject& piece) {
    ForEachPart(piece, [this](Engine::GameObject& part) {
        _held.emplace_back(&part);
        part.SetActive(false);
    });
}

void PieceStaging::TakeApart(Engine::GameObject& piece) {
    // The piece goes last: it is first in the list, which is taken from the back.
    _leaving.emplace_back(&piece);
    // For parts A, B, C the list reads piece, A, B, C, and they go as C, B, A, piece.
    ForEachPart(piece, [this](Engine::GameObject& part) { _leaving.emplace_back(&part); });
}

bool PieceStaging::Step(Engine::Runtime& runtime) {
    if (Waking()) {
        WakeNext();
        return true;
    }
    if (_leaving.empty()) return false;
    DestroyNext(runtime);
    return true;
}

void PieceStaging::WakeAll() {
    while (Waking()) WakeNext();
}

void PieceStaging::Finish(Engine::Runtime& runtime) {
    WakeAll();
    while (!_leaving.empty()) DestroyNext(runtime);
}

// Call only while Waking() is true, as the index is not checked here.
void PieceStaging::WakeNext() {
    if (Engine::GameObject* part = _held[_nextToWake].Get()) part->SetActive(true);
    if (++_nextToWake == _held.size()) {
        _held.clear();
        _nextToWake = 0;
    }
}

void PieceStaging::DestroyNext(Engine::Runtime& runtime) {
    Engine::GameObject* part = _leaving.back().Get();
    _leaving.pop_back();
    if (part) runtime.Destroy(part);
}

}  // namespace Kestrane::Terrain
