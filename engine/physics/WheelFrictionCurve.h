#pragma once

#include "engine/core/Fields.h"

namespace Engine {

/// How much grip a tyre gives for a given slip, as a fraction of the load on it.
///
/// The curve rises from (0, 0) to the extremum (extremumSlip, extremumValue), flattening to a
/// zero slope there, then eases to the asymptote (asymptoteSlip, asymptoteValue), flat at both
/// ends, and stays at asymptoteValue beyond. Slips are those of WheelHit: forward slip is a ratio
/// (about -1..1), sideways slip an angle in radians. The tyre force is Evaluate(slip) x stiffness x
/// load in newtons; stiffness 0 removes the grip altogether.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    static void Fields(FieldList<WheelFrictionCurve> f) {
        f("extremumSlip", &WheelFrictionCurve::extremumSlip);
        f("extremumValue", &WheelFrictionCurve::extremumValue);
        f("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip);
        f("asymptoteValue", &WheelFrictionCurve::asymptoteValue);
        f("stiffness", &WheelFrictionCurve::stiffness);
    }

    /// The grip coefficient for `slip` (its sign is ignored), without the stiffness.
    float Evaluate(float slip) const;
    /// The largest grip the curve gives times the stiffness: the friction ellipse's radius.
    float PeakGrip() const;
};

}  // namespace Engine
