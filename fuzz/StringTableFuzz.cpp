// A string table read from any text: a table of key -> text, or refused with a message.
#include "engine/platform/StringTable.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        Engine::StringTable table = Engine::StringTable::Parse("Fuzz", "en", text);
        (void)table.GetEntry("key");
    } catch (const std::runtime_error&) {
        // refused with a message: what a broken table should give
    }
    return 0;
}
