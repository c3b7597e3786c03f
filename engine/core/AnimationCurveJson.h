#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/AnimationCurve.h"

namespace Engine {

/// A curve in data: {"keys": [[time, value], [time, value, inTangent, outTangent], ...],
/// "preWrapMode": "Clamp" | "Loop" | "PingPong", "postWrapMode": ...}, or just the list of keys.
/// A key without tangents gets the slopes of straight lines to its neighbours; a tangent written
/// "step" holds the earlier value across the span. Returns the problem, or empty when `out` was set.
std::string ReadAnimationCurve(const nlohmann::ordered_json& data, AnimationCurve& out);
nlohmann::ordered_json WriteAnimationCurve(const AnimationCurve& curve);

}  // namespace Engine
