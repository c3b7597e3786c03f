#pragma once

namespace Kestrane::Utils {

/// Angle helpers, in degrees. Both expect finite angles.
class Helpers {
public:
    /// Into [0, 360]; exactly 360 (and 720, ...) stays 360.
    static float NormalizeAngle(float angle);
    /// Normalises all three, reads 181..360 as -179..0, then clamps the angle to [min, max].
    static float ClampAngle(float angle, float min, float max);
};

}  // namespace Kestrane::Utils
