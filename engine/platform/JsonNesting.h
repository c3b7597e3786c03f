#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The nesting limit for every JSON text the game reads. The JSON library parses deep nesting
/// without trouble, but whatever walks the parsed value recursively afterwards (copies, dumps,
/// the readers of templates and recipes) would run out of stack on a damaged or hostile file
/// long before it reached the 1 MiB and 64 MiB size limits.
class JsonNesting {
public:
    /// Arrays and objects inside each other, counting the outermost. The deepest shipped file
    /// (a template's children within children) stays far below this.
    static constexpr int MaxDepth = 200;

    /// Why text nests too deeply ("nested deeper than 200 levels at byte N"), or nothing when it
    /// does not. Only brackets outside strings count; the text need not be valid JSON otherwise.
    static std::optional<std::string> Problem(std::string_view text, int maxDepth = MaxDepth);
};

}  // namespace Engine
