/*
 * Waits, frame after frame, until the current world holds enough live track pieces, then creates
 * one AutoScreenshot and hands it pieces in part order. After that, Frame only reports whether the
 * tour is still going. A false result is the caller's signal to stop.
 */
#include "app/CaptureTour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "services/AutoScreenshot.h"
#include "terrain/EndlessRandomRoute.h"
#include "terrain/EndlessTrackLevel.h"

namespace Kestrane::App {

bool CaptureTour::Frame(Engine::Runtime& runtime) {
    // An empty reference counts as finished too, so losing the tour ends the capture instead of
    // waiting forever.
    if (_started) return _tour && !_tour->Done();
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->CurrentGameWorld) return true;
    std::vector<Engine::GameObject*> pieces;
    for (Engine::Transform* child : manager->CurrentGameWorld->transform().Children()) {
        auto* level = child->gameObject().GetComponent<Terrain::EndlessTrackLevel>();
        if (level && !child->gameObject().IsDestroyed()) pieces.push_back(&child->gameObject());
    }
    auto* route = manager->CurrentGameWorld->GetComponent<Terrain::EndlessRandomRoute>();
    // True here means "call again": an unfinished track is looked at afresh next frame.
    if (pieces.empty() || !route || static_cast<int>(pieces.size()) < route->RouteLength) return true;
    // The part index decides the order, whatever order the children are in. Three pieces give the
    // tour positions 0, 1, 2 and 2.
    std::sort(pieces.begin(), pieces.end(), [](Engine::GameObject* a, Engine::GameObject* b) {
        return a->GetComponent<Terrain::EndlessTrackLevel>()->PartIndex() <
               b->GetComponent<Terrain::EndlessTrackLevel>()->PartIndex();
    });
    auto* tour = runtime.CreateGameObject("AutoScreenshot")->AddComponent<AutoScreenshot>();
    tour->OutputFolder = _folder;
    // Four objects: the first pieces in order, the last one again on a shorter track.
    for (size_t index = 0; index < 4; ++index)
        tour->tracks.emplace_back(pieces[std::min(index, pieces.size() - 1)]);
    _tour = Engine::Ref<AutoScreenshot>(tour);
    _started = true;
    return true;
}

}  // namespace Kestrane::App
