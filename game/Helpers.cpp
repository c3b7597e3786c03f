/*
 * Wraps angles by full turns and clamps them after mapping angle and limits to above -180 up to
 * 180: 350 within 340 to 20 becomes -10 within -20 to 20.
 */
#include "game/Helpers.h"

namespace Kestrane::Utils {
namespace {

float Signed(float angle) {
    angle = Helpers::NormalizeAngle(angle);
    return angle > 180.0f ? angle - 360.0f : angle;
}

}  // namespace

float Helpers::NormalizeAngle(float angle) {
    while (angle > 360.0f) angle -= 360.0f;
    while (angle < 0.0f) angle += 360.0f;
    return angle;
}

float Helpers::ClampAngle(float angle, float min, float max) {
    angle = Signed(angle);
    min = Signed(min);
    max = Signed(max);
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}

}  // namespace Kestrane::Utils
