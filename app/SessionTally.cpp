/*
 * Counts a run's events as messages arrive and works out the remaining figures from the live scene
 * when asked. Start subscribes the counters, Update adds up driving time, and LateUpdate reports
 * once after the end screen has closed. Figures taken from the route or the game manager are zero
 * when those are gone, so a listener should read them inside the finished callback.
 */
#include "app/SessionTally.h"

#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "services/GameReviewManager.h"
#include "terrain/EndlessRandomRoute.h"
#include "terrain/EndlessTrackLevel.h"
#include "terrain/PowerUpPickup.h"
#include "ui/menus/GameEndScreen.h"

namespace Kestrane::App {
namespace {

// Looked up at each call instead of being kept, so no pointer outlives the world that owns the
// route. Callers must handle null, which comes back while there is no manager or world.
Terrain::EndlessRandomRoute* CurrentRoute() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->CurrentGameWorld) return nullptr;
    return manager->CurrentGameWorld->GetComponent<Terrain::EndlessRandomRoute>();
}

/// A pickup's own kind, as opposed to the replies and notices that travel in the same message.
bool IsTaken(Common::PowerUpType type) {
    using Common::PowerUpType;
    return type == PowerUpType::PartFix || type == PowerUpType::Boost || type == PowerUpType::Battery ||
           type == PowerUpType::Experience;
}

// N comes from the array itself, so the bound follows the table. The sign is tested before the
// cast, because -1 as size_t would be a huge number.
template <size_t N>
std::string_view NameIn(const std::string_view (&names)[N], int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < N ? names[index] : "Unknown";
}

}  // namespace

bool SessionTally::IsPickup(const std::shared_ptr<void>& sender) const {
    if (!sender) return false;
    // The sender is known by its address only: it is a pickup if a live, active pickup of the scene
    // has that address. The walk makes no list, since it runs in the frame of a pick-up.
    return runtime().AnyObject([&](const Engine::GameObject& object) {
        // Skipping inactive objects means a pickup has to send its message before it switches
        // itself off to be counted.
        if (!object.ActiveInHierarchy()) return false;
        for (const auto& component : object.Components()) {
            if (static_cast<const void*>(component.get()) == sender.get())
                return !component->IsDestroyed() && component->As<Terrain::PowerUpPickup>() != nullptr;
        }
        return false;
    });
}

std::string_view SessionTally::Name(Common::PowerUpType type) {
    // A name's position is its enum value, so the order must follow the enum: 7 gives "Battery"
    // and 8 gives "Unknown".
    static constexpr std::string_view names[] = {"None",         "PartFix",  "PartFixRemoved", "Boost",
                                                 "BoostRemoved", "BoostEnd", "Experience",     "Battery"};
    return NameIn(names, static_cast<int32_t>(type));
}

std::string_view SessionTally::Name(ScoreType type) {
    // Also indexed by enum value: "AirtimeScore" at 3 and "AirTime" at 15 are separate kinds.
    static constexpr std::string_view names[] = {
        "None",     "Total",   "Drifting",    "AirtimeScore", "TwoWheels", "Looping",
        "Rolling",  "Under",   "LoopTheLoop", "PartRemove",   "Time",      "TerrainProp",
        "Waypoint", "PowerUp", "Through",     "AirTime",      "Distance",  "DriveTime"};
    return NameIn(names, static_cast<int32_t>(type));
}

void SessionTally::Start() {
    // The run's first pickup of a kind, and first trick of a kind, take no memory mid-drive.
    using Common::PowerUpType;
    // The same four kinds that IsTaken accepts; a kind added there belongs here too, or its first
    // pick-up may allocate.
    constexpr PowerUpType taken[] = {PowerUpType::PartFix, PowerUpType::Boost, PowerUpType::Battery,
                                     PowerUpType::Experience};
    _sparePowerUps.MakeFor(_powerUps, taken);
    _tricks.MakeRoom();
    _textToken.Subscribe<Messages::DisplayTextMessage>([this](const Messages::DisplayTextMessage& message) {
        // Each text goes to the trick counter first; the tests below decide only whether it is a
        // waypoint as well.
        _tricks.Count(runtime(), message);
        if (message.Content.type != Messages::DisplayTextMessageType::DisplayTextTrackCompleted) return;
        auto sender = message.Sender();
        // Held as the Component base so that the address compared below is that of the base part,
        // the same kind of address IsPickup compares.
        Engine::Component* route = CurrentRoute();
        if (sender && route && sender.get() == static_cast<void*>(route)) ++_waypoints;
    });
    _powerUpToken.Subscribe<Messages::PowerUpMessage>([this](const Messages::PowerUpMessage& message) {
        // The cheap test on the kind comes first, so replies and notices do not cost a walk
        // through the scene.
        if (IsTaken(message.Content.Type) && IsPickup(message.Sender()))
            ++_sparePowerUps.Entry(_powerUps, message.Content.Type);
    });
    _driftToken.Subscribe<Messages::DriftMessage>(
        [this](const Messages::DriftMessage& message) { _tricks.Count(message); });
    _buttonToken.Subscribe<Messages::ButtonEventMessage>([this](const Messages::ButtonEventMessage& message) {
        // Only noted here and acted on in LateUpdate, because other listeners to this message may
        // not have run yet.
        if (message.Content == Common::ButtonType::EndScreenClose) _closed = true;
    });
    if (GameReviewManager* review = GameReviewManager::Instance())
        _reviewsAtStart = review->ReviewsRequested();
}

void SessionTally::Update() {
    GameManager* manager = GameManager::Instance();
    // Time in menus, in the countdown or after the crash adds nothing, as the state is not Running
    // then.
    if (manager && manager->GameState() == GameManager::GameStates::Running)
        _driveSeconds += runtime().Time().DeltaTime();
}

void SessionTally::LateUpdate() {
    // _closed stays true once set, so _reported is what keeps later frames from reporting the run
    // again.
    if (!_closed || _reported) return;
    _reported = true;
    // Has to come before finished is called, since the listener may read AdShown. Any one end
    // screen that showed an advertisement is enough.
    for (Engine::GameObject* root : runtime().RootObjects()) {
        for (auto* screen : root->GetComponentsInChildren<UI::GameEndScreen>())
            _adShown |= screen->InterstitialShown();
    }
    if (finished) finished(*this);
}

bool SessionTally::ReviewRequested() const {
    GameReviewManager* review = GameReviewManager::Instance();
    // The manager's count can carry over from earlier scenes, so it is compared with the count at
    // Start: 2 then and 3 now means this run asked.
    return review && runtime().Platform().Identity().IsAndroid() &&
           review->ReviewsRequested() > _reviewsAtStart;
}

int SessionTally::Taken(Common::PowerUpType type) const {
    // Uses find rather than operator[], which would add a zero entry to the map and is not allowed
    // in a const method.
    auto found = _powerUps.find(type);
    return found == _powerUps.end() ? 0 : found->second;
}

int SessionTally::PropsBroken() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return 0;
    auto found = manager->SessionStats.PointsByType.find(ScoreType::TerrainProp);
    // The count is derived from the score: if a prop paid 50 points, 150 points would mean 3
    // props. It holds only while each prop pays exactly that constant.
    return found == manager->SessionStats.PointsByType.end() ? 0 : found->second / Common::Score::TerrainProp;
}

int SessionTally::PiecesCreated() const {
    Terrain::EndlessRandomRoute* route = CurrentRoute();
    return route ? route->generatedPartCount : 0;
}

int SessionTally::PiecesRemoved() const {
    Terrain::EndlessRandomRoute* route = CurrentRoute();
    if (!route) return 0;
    int live = 0;
    for (Engine::Transform* child : route->transform().Children()) {
        // A destroyed piece can still hang under the route for a while; it counts as removed
        // already.
        if (!child->gameObject().IsDestroyed() &&
            child->gameObject().GetComponent<Terrain::EndlessTrackLevel>())
            ++live;
    }
    // With 12 pieces generated and 5 still live, 7 have been removed.
    return route->generatedPartCount - live;
}

}  // namespace Kestrane::App
