#include "game/settings/SettingsJson.h"

#include "engine/platform/FloatText.h"
#include "engine/platform/JsonNesting.h"
#include "game/settings/SettingsFormatError.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

namespace Kestrane::Settings {

namespace {

using Json = nlohmann::ordered_json;

template <class R, class Record>
concept RecordOf = std::same_as<std::remove_const_t<R>, Record>;

// Base is viewed with R's constness, so one field list serves reading (mutable) and writing (const).
template <class Base, class R>
using BaseOf = std::conditional_t<std::is_const_v<R>, const Base, Base>;

// The field lists, declared once for both directions, base fields first.
void Fields(RecordOf<GameFactorySettings> auto& settings, auto&& field) {
    field("Name", settings.Name);
    field("PolicyVersion", settings.PolicyVersion);
}

template <RecordOf<GameSettings> R>
void Fields(R& settings, auto&& field) {
    Fields(static_cast<BaseOf<GameFactorySettings, R>&>(settings), field);
    field("AudioEnable", settings.AudioEnable);
    field("RunCount", settings.RunCount);
    field("TOSAccepted", settings.TOSAccepted);
    field("ReviewComplete", settings.ReviewComplete);
    field("ReviewRunCount", settings.ReviewRunCount);
    field("ReviewRunCountNext", settings.ReviewRunCountNext);
}

void Fields(RecordOf<GameSessionStats> auto& stats, auto&& field) {
    field("Score", stats.Score);
    field("LoopRollCount", stats.LoopRollCount);
    field("LoopAroundCount", stats.LoopAroundCount);
    field("Reason", stats.Reason);
    field("HighScore", stats.HighScore);
    field("AirtimeScore", stats.AirtimeScore);
    field("RollScore", stats.RollScore);
    field("LoopScore", stats.LoopScore);
    field("TwoWheelsScore", stats.TwoWheelsScore);
    field("LoopTheLoopScore", stats.LoopTheLoopScore);
    field("UnderScore", stats.UnderScore);
    field("DriftScore", stats.DriftScore);
    field("PartRemoveScore", stats.PartRemoveScore);
    field("TimeScore", stats.TimeScore);
    field("TerrainPropScore", stats.TerrainPropScore);
    field("Level", stats.Level);
    field("BestLevel", stats.BestLevel);
    field("SelectedVehicle", stats.SelectedVehicle);
    field("LastWorld", stats.LastWorld);
    field("Distance", stats.Distance);
    field("DriveTime", stats.DriveTime);
    field("AirTime", stats.AirTime);
}

// A float goes out as the shortest decimal that reads back as the same float ("0.1", not
// "0.10000000149011612"); a non-finite one as 0, since JSON has no such number and a null would make
// the whole file unreadable next time.
double ShortestDecimal(float value) {
    if (!std::isfinite(value)) {
        return 0.0;
    }
    return std::strtod(Engine::ShortestFloatText(value).c_str(), nullptr);
}

struct MemberWriter {
    Json& object;
    void operator()(const char* name, const std::string& value) const { object[name] = value; }
    void operator()(const char* name, bool value) const { object[name] = value; }
    void operator()(const char* name, int32_t value) const { object[name] = value; }
    void operator()(const char* name, float value) const { object[name] = ShortestDecimal(value); }
};

[[noreturn]] void WrongType(const char* name, const char* expected, const Json& value) {
    throw SettingsFormatError(std::string("member \"") + name + "\" must be " + expected + ", not " +
                              (value.is_number() ? "a number" : std::string("a ") + value.type_name()) +
                              " (" + value.dump() + ")");
}

[[noreturn]] void OutOfRange(const char* name, const Json& value) {
    throw SettingsFormatError(std::string("member \"") + name + "\" is out of range (" + value.dump() + ")");
}

struct MemberReader {
    const Json& object;

    const Json* Member(const char* name) const {
        auto found = object.find(name);
        return found == object.end() ? nullptr : &*found;
    }
    void operator()(const char* name, std::string& value) const {
        if (const Json* member = Member(name)) {
            if (!member->is_string()) {
                WrongType(name, "a string", *member);
            }
            value = member->get<std::string>();
        }
    }
    void operator()(const char* name, bool& value) const {
        if (const Json* member = Member(name)) {
            if (!member->is_boolean()) {
                WrongType(name, "true or false", *member);
            }
            value = member->get<bool>();
        }
    }
    void operator()(const char* name, int32_t& value) const {
        if (const Json* member = Member(name)) {
            if (!member->is_number_integer()) {
                WrongType(name, "an integer", *member);
            }
            bool fits = member->is_number_unsigned()
                            ? member->get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                            : member->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                  member->get<int64_t>() <= std::numeric_limits<int32_t>::max();
            if (!fits) {
                OutOfRange(name, *member);
            }
            value = member->get<int32_t>();
        }
    }
    void operator()(const char* name, float& value) const {
        if (const Json* member = Member(name)) {
            if (!member->is_number()) {
                WrongType(name, "a number", *member);
            }
            // The shortest text of the largest float reads back as a double just above it, so the
            // test is whether the number rounds to a finite float, not whether it is below the maximum.
            float rounded = static_cast<float>(member->get<double>());
            if (!std::isfinite(rounded)) {
                OutOfRange(name, *member);
            }
            value = rounded;
        }
    }
};

Json ParseObject(std::string_view text) {
    if (std::optional<std::string> tooDeep = Engine::JsonNesting::Problem(text)) {
        throw SettingsFormatError("not a record: " + *tooDeep);
    }
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::exception& error) {
        // Also a number beyond what the parser can hold (1e400), which it reports as out of range.
        throw SettingsFormatError(std::string("not valid JSON: ") + error.what());
    }
    if (!document.is_object()) {
        throw SettingsFormatError(
            std::string("not a JSON object but ") +
            (document.is_number() ? "a number" : std::string("a ") + document.type_name()));
    }
    return document;
}

// A record can never be negative: a negative one is a damaged file, not a value to keep.
void CheckRecords(const GameSessionStats& stats) {
    for (auto [name, value] :
         {std::pair{"HighScore", stats.HighScore}, std::pair{"BestLevel", stats.BestLevel}}) {
        if (value < 0) {
            OutOfRange(name, Json(value));
        }
    }
}
void CheckRecords(const GameFactorySettings&) {}

template <class Record>
std::string WriteRecord(const Record& record) {
    Json object = Json::object();
    Fields(record, MemberWriter{object});
    // A text that is not valid UTF-8 (a hand-edited vehicle name) is mended rather than refused.
    return object.dump(4, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

std::string SettingsJson::Write(const GameFactorySettings& settings) {
    return WriteRecord(settings);
}
std::string SettingsJson::Write(const GameSettings& settings) {
    return WriteRecord(settings);
}
std::string SettingsJson::Write(const GameSessionStats& stats) {
    return WriteRecord(stats);
}

template <class Record>
Record SettingsJson::Read(std::string_view text) {
    Json object = ParseObject(text);
    Record record;
    Fields(record, MemberReader{object});
    CheckRecords(record);
    return record;
}

template GameFactorySettings SettingsJson::Read<GameFactorySettings>(std::string_view);
template GameSettings SettingsJson::Read<GameSettings>(std::string_view);
template GameSessionStats SettingsJson::Read<GameSessionStats>(std::string_view);

}  // namespace Kestrane::Settings
