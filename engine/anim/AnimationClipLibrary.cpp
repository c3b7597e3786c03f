/*
 * Turns JSON clip files into finished clips held by name as shared const objects. LoadFolder
 * gathers the paths and hands each to LoadFile, which reads the text under a size cap, parses it,
 * lets ReadClip fill a local clip and passes that to Add. ReadCurve and ReadEvent return an empty
 * string for success, or else the end of a warning sentence that ReadClip completes. Loading
 * refuses a name already in the map, while Add called directly replaces it.
 */
#include "engine/anim/AnimationClipLibrary.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/AnimationCurveJson.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

// 16 shifted left by 20 is 16,777,216 bytes, or 16 MiB.
constexpr std::size_t MaxClipFileBytes = std::size_t{16} << 20;

// A missing key counts as success and leaves `out` as the caller set it. False means a value that
// is not a string or not one of the listed spellings; case matters, so "loop" fails, and `out` is
// untouched then too.
bool ReadWrapMode(const Json& data, ClipWrapMode& out) {
    static const std::pair<const char*, ClipWrapMode> names[] = {
        {"Default", ClipWrapMode::Default},
        {"Once", ClipWrapMode::Once},
        {"Loop", ClipWrapMode::Loop},
        {"PingPong", ClipWrapMode::PingPong},
        {"ClampForever", ClipWrapMode::ClampForever}};
    auto found = data.find("wrapMode");
    if (found == data.end()) return true;
    for (auto& [name, mode] : names) {
        if (found->is_string() && found->get<std::string>() == name) {
            out = mode;
            return true;
        }
    }
    return false;
}

std::string ReadCurve(const Json& data, ClipCurve& out) {
    if (!data.is_object()) return "is not an object";
    // A missing key and a value of another type both come back as "", so the one emptiness check
    // below covers both. An empty path passes: ClipPlayback::Bind takes it to mean the animated
    // object itself.
    auto text = [&](const char* key) {
        auto found = data.find(key);
        return found != data.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    out.path = text("path");
    out.component = text("component");
    out.property = text("property");
    if (out.component.empty() || out.property.empty()) return "needs a \"component\" and a \"property\"";
    return ReadAnimationCurve(data, out.curve);
}

std::string ReadEvent(const Json& data, AnimationEvent& out) {
    if (!data.is_object()) return "is not an object";
    auto time = data.find("time");
    auto function = data.find("function");
    // The type test has to come before get, which throws on a mismatch; ReadClip runs outside
    // LoadFile's try block, so nothing there would catch it.
    if (time == data.end() || !time->is_number() || time->get<float>() < 0)
        return "needs a \"time\" of 0 or more";
    if (function == data.end() || !function->is_string() || function->get<std::string>().empty())
        return "needs a \"function\" name";
    out.time = time->get<float>();
    out.functionName = *function;
    // The three parameters are optional, and one of the wrong type quietly keeps its default.
    // "float" also accepts a whole number such as 2, but "int" ignores 2.5.
    if (auto value = data.find("string"); value != data.end() && value->is_string())
        out.stringParameter = *value;
    if (auto value = data.find("float"); value != data.end() && value->is_number())
        out.floatParameter = *value;
    if (auto value = data.find("int"); value != data.end() && value->is_number_integer())
        out.intParameter = *value;
    return {};
}

bool ReadClip(const Json& data, const std::string& where, AnimationClip& clip) {
    // On a const Json, operator[] requires the key to exist, so contains must be tested first.
    if (!data.is_object() || !data.contains("name") || !data["name"].is_string() ||
        data["name"].get<std::string>().empty()) {
        Log::Warning(where + ": a clip needs a \"name\"; file skipped");
        return false;
    }
    clip.name = data["name"];
    const std::string clipWhere = where + ": clip \"" + clip.name + "\"";
    if (auto length = data.find("length"); length != data.end()) {
        // Read as double: a huge length would turn into an endless clip as a float.
        const double seconds = length->is_number() ? length->get<double>() : -1.0;
        // A length that is not a number became -1 above, so this range check refuses it together
        // with real negatives and with values like 1e39, beyond the float limit of about 3.4e38.
        if (seconds >= 0 && seconds <= std::numeric_limits<float>::max())
            clip.length = static_cast<float>(seconds);
        else
            Log::Warning(clipWhere + ": length must be a number of seconds; using the last key");
    }
    if (!ReadWrapMode(data, clip.wrapMode))
        Log::Warning(clipWhere + ": unknown wrapMode; using the playing component's");
    if (auto curves = data.find("curves"); curves != data.end() && curves->is_array()) {
        for (size_t index = 0; index < curves->size(); ++index) {
            // A new curve for each entry, because ReadCurve may have filled in some fields before
            // it reports a problem. The index in the warning counts rejected entries too, so it
            // matches the position in the file's array, from 0.
            ClipCurve curve;
            std::string problem = ReadCurve((*curves)[index], curve);
            if (problem.empty())
                clip.curves.push_back(std::move(curve));
            else
                Log::Warning(clipWhere + ": curve " + std::to_string(index) + " " + problem + "; left out");
        }
    }
    if (auto events = data.find("events"); events != data.end() && events->is_array()) {
        for (size_t index = 0; index < events->size(); ++index) {
            AnimationEvent event;
            std::string problem = ReadEvent((*events)[index], event);
            if (problem.empty())
                clip.events.push_back(std::move(event));
            else
                Log::Warning(clipWhere + ": event " + std::to_string(index) + " " + problem + "; left out");
        }
    }
    return true;
}

}  // namespace

bool AnimationClipLibrary::LoadFile(const std::filesystem::path& file) {
    FileStore::ReadResult text = FileStore::ReadJsonText(file, MaxClipFileBytes);
    if (!text.Ok()) {
        Log::Warning("clip: " + text.Error);
        return false;
    }
    Json data;
    try {
        data = Json::parse(text.Text);
    } catch (const std::exception& parseError) {
        Log::Warning("cannot parse clip " + file.string() + ": " + parseError.what());
        return false;
    }
    // Filled locally, so a file that fails partway leaves the library as it was.
    AnimationClip clip;
    if (!ReadClip(data, file.filename().string(), clip)) return false;
    // Add would overwrite without a word, so the check for duplicates sits here: the clip that
    // came first keeps the name.
    if (_clips.contains(clip.name)) {
        Log::Warning(file.filename().string() + ": clip \"" + clip.name + "\" already exists; file skipped");
        return false;
    }
    Add(std::move(clip));
    return true;
}

int AnimationClipLibrary::LoadFolder(const std::filesystem::path& folder) {
    if (!std::filesystem::exists(folder)) return 0;  // a game without any is fine
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (error) Log::Warning("cannot list clips in " + folder.string() + ": " + error.message());
    // Directory iteration has no specified order. Sorting makes it repeatable which of two files
    // with the same clip name wins: a/x.json loads before b/x.json.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (auto& file : files) loaded += LoadFile(file) ? 1 : 0;
    return loaded;
}

void AnimationClipLibrary::Add(AnimationClip clip) {
    // Has to happen here, since the stored clip is const and can't be changed afterwards.
    clip.Finish();
    // Copied before the move: assignment evaluates its right side first, so clip.name would
    // already be moved from by the time it served as the key.
    std::string name = clip.name;
    // Replacing swaps only the map's pointer; a playback that holds the earlier clip keeps it
    // alive and goes on with it.
    _clips[name] = std::make_shared<const AnimationClip>(std::move(clip));
}

std::shared_ptr<const AnimationClip> AnimationClipLibrary::Get(std::string_view name) const {
    auto found = _clips.find(std::string(name));
    return found == _clips.end() ? nullptr : found->second;
}

}  // namespace Engine
