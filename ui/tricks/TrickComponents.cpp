/*
 * Ties strings to component types and to one operation, so that data can refer to them by name.
 */
#include "ui/tricks/TrickComponents.h"

#include "engine/anim/NamedOperations.h"
#include "engine/core/ComponentRegistry.h"
#include "ui/tricks/AirTime.h"
#include "ui/tricks/BodyPartRemovedText.h"
#include "ui/tricks/DriftText.h"
#include "ui/tricks/DriftTimeText.h"
#include "ui/tricks/DriftTimeTextViewer.h"
#include "ui/tricks/HeightWatcher.h"
#include "ui/tricks/RotationTrick.h"
#include "ui/tricks/TimeText.h"
#include "ui/tricks/TrickAroundLoopRoll.h"
#include "ui/tricks/TrickLoopTheLoop.h"
#include "ui/tricks/TrickTwoWheels.h"

namespace Kestrane::UI::Tricks {

// The string is the key, independent of the C++ class name: a class can be renamed freely, but
// changing its string cuts off data that still uses the old one.
void RegisterTrickComponents(Engine::ComponentRegistry& registry) {
    registry.Register<AirTime>("AirTime");
    registry.Register<TrickTwoWheels>("TrickTwoWheels");
    // RotationTrick is abstract and cannot be created itself, so its two subclasses are registered
    // instead.
    registry.Register<TrickLoopRoll>("TrickLoopRoll");
    registry.Register<TrickVerticalLoopRoll>("TrickVerticalLoopRoll");
    registry.Register<TrickAroundLoopRoll>("TrickAroundLoopRoll");
    registry.Register<TrickLoopTheLoop>("TrickLoopTheLoop");
    registry.Register<DriftText>("DriftText");
    registry.Register<DriftTimeText>("DriftTimeText");
    registry.Register<DriftTimeTextViewer>("DriftTimeTextViewer");
    registry.Register<HeightWatcher>("HeightWatcher");
    registry.Register<TimeText>("TimeText");
    registry.Register<BodyPartRemovedText>("BodyPartRemovedText");
}

void RegisterTrickOperations(Engine::NamedOperations& operations) {
    // The registration is tied to DriftTimeText. TextDisplayer has a method of the same name,
    // which this entry does not reach; its items call that one through the callback given to
    // RollIn.
    operations.Register<DriftTimeText>("OnAnimationFinished",
                                       [](DriftTimeText& text) { text.OnAnimationFinished(); });
}

}  // namespace Kestrane::UI::Tricks
