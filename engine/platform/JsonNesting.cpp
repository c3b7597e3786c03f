/*
 * Walks the text once, byte by byte, and stops at the first bracket that opens a level beyond the
 * limit, without building a JSON value.
 */
#include "engine/platform/JsonNesting.h"

namespace Engine {

std::optional<std::string> JsonNesting::Problem(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        char c = text[index];
        if (inString) {
            // The byte after a backslash is skipped whatever it is, so \" does not end the string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[[" is reported at byte 2, while "[[]]" passes.
            if (++depth > maxDepth) {
                return "nested deeper than " + std::to_string(maxDepth) + " levels at byte " +
                       std::to_string(index);
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace Engine
