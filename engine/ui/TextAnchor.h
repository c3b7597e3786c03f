#pragma once

namespace Engine::UI {

/// Where a text block sits in its rectangle. Data names it by number, in this order: 0 UpperLeft,
/// 1 UpperCenter, ... 4 MiddleCenter, ... 8 LowerRight.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

}  // namespace Engine::UI
