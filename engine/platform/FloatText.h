#pragma once

#include <string>

namespace Engine {

/// The shortest decimal text that reads back as the same float ("0.1", not "0.100000001"), in the
/// C locale's %g form. Written with snprintf and strtof rather than std::to_chars, which some C++
/// libraries (the browser build's) lack for floating-point numbers. The value must be finite.
std::string ShortestFloatText(float value);

}  // namespace Engine
