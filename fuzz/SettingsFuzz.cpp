// The settings, statistics and factory settings records read from any text: each is refused with
// SettingsFormatError or read, and a record that was read writes back to a text that reads as the
// same record.
#include "game/settings/SettingsFormatError.h"
#include "game/settings/SettingsJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using Kestrane::Settings::SettingsFormatError;
using Kestrane::Settings::SettingsJson;

template <class Record>
void ReadAndRoundTrip(std::string_view text) {
    Record record;
    try {
        record = SettingsJson::Read<Record>(text);
    } catch (const SettingsFormatError&) {
        return;
    }
    if (!(SettingsJson::Read<Record>(SettingsJson::Write(record)) == record)) {
        std::abort();  // the written file would not give the player back what was read
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAndRoundTrip<GameSettings>(text);
    ReadAndRoundTrip<GameSessionStats>(text);
    ReadAndRoundTrip<Kestrane::Settings::GameFactorySettings>(text);
    return 0;
}
