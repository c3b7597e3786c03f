#pragma once

#include "engine/physics/Joint.h"

namespace Engine {

/// Holds the two bodies in their relative pose.
class FixedJoint : public Joint {
public:
    static void Fields(FieldList<FixedJoint> f) { Joint::Fields(f); }
};

}  // namespace Engine
