#include "engine/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    if (!(s > 0.0f)) return 0.0f;  // also a NaN slip: no force rather than a NaN force
    if (s < extremumSlip) {
        const float t = s / extremumSlip;
        return extremumValue * (2.0f * t - t * t);
    }
    if (s < asymptoteSlip) {
        const float u = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        return extremumValue + (asymptoteValue - extremumValue) * (3.0f * u * u - 2.0f * u * u * u);
    }
    // Beyond the asymptote, and past the extremum of a curve whose asymptote does not lie beyond
    // its extremum: the curve holds its final value. (Each branch above divides by a positive span.)
    return asymptoteValue;
}

float WheelFrictionCurve::PeakGrip() const {
    return std::max({extremumValue, asymptoteValue, 0.0f}) * std::max(stiffness, 0.0f);
}

}  // namespace Engine
