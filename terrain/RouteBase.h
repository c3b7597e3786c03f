#pragma once

#include "game/MonoBase.h"

namespace Kestrane::Terrain {

/// The base of every route component of a world. The game manager reaches the route only through
/// GenerateTrack(), which builds the track when the loading screen asks for it.
class RouteBase : public MonoBase {
public:
    virtual void GenerateTrack() {}
};

}  // namespace Kestrane::Terrain
