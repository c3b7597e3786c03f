/*
 * Splits each frame's wall time into moments and sums up the session as one JSON line. BeginFrame
 * starts the clock, each Mark books the time since the last mark, and EndFrame stores the frame's
 * length. The means divide the moment sums by the number of ended frames, so the calls must come
 * in that order. The queries work from the stored values and change nothing.
 */
#include "engine/core/FrameProfile.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

// Indexed by FrameMoment's value, so the order here must follow the enum.
constexpr std::array<const char*, FrameProfile::MomentCount> MomentNames = {
    "physics", "update", "animation", "lateUpdate", "render", "swap"};

double Milliseconds(std::chrono::steady_clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

/// Three decimals (a microsecond) are all a frame time needs.
double Rounded(double milliseconds) {
    return std::round(milliseconds * 1000.0) / 1000.0;
}

}  // namespace

FrameProfile::FrameProfile() {
    _frameMs.reserve(60 * 60 * 10);  // ten minutes of frames before the list grows
}

void FrameProfile::BeginFrame() {
    _frameStart = Clock::now();
    _lastMark = _frameStart;
}

// Adds to the session's sum, so a moment marked twice in a frame gets both spans; time after a
// frame's last mark goes to no moment.
void FrameProfile::Mark(FrameMoment moment) {
    Clock::time_point now = Clock::now();
    _momentMs[static_cast<size_t>(moment)] += Milliseconds(now - _lastMark);
    _lastMark = now;
}

void FrameProfile::EndFrame() {
    const Clock::time_point now = Clock::now();
    // Must run before the push below: an empty list is what tells the first frame.
    if (_frameMs.empty() && _processStart) _firstFrameMs = Milliseconds(now - *_processStart);
    _frameMs.push_back(static_cast<float>(Milliseconds(now - _frameStart)));
}

double FrameProfile::PercentileMs(double fraction) const {
    if (_frameMs.empty()) return 0;
    std::vector<float> sorted = _frameMs;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest frame time that `fraction` of the frames do not exceed.
    size_t rank =
        static_cast<size_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size())));
    // Five frames at 0.5 give ceil(2.5) = 3, so index 2, the middle one; a fraction of 0 gives
    // rank 0, raised to 1 for the shortest frame.
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double FrameProfile::MeanMomentMs(FrameMoment moment) const {
    return _frameMs.empty() ? 0
                            : _momentMs[static_cast<size_t>(moment)] / static_cast<double>(_frameMs.size());
}

size_t FrameProfile::SlowFrames() const {
    return static_cast<size_t>(
        std::count_if(_frameMs.begin(), _frameMs.end(), [](float ms) { return ms > SlowFrameMs; }));
}

std::string FrameProfile::SummaryLine() const {
    nlohmann::ordered_json moments = nlohmann::ordered_json::object();
    for (size_t index = 0; index < MomentCount; ++index)
        moments[MomentNames[index]] = Rounded(MeanMomentMs(static_cast<FrameMoment>(index)));
    nlohmann::ordered_json profile = {
        {"frames", FrameCount()},
        {"frameMs",
         {{"p50", Rounded(PercentileMs(0.5))},
          {"p95", Rounded(PercentileMs(0.95))},
          {"p99", Rounded(PercentileMs(0.99))},
          {"max", Rounded(PercentileMs(1.0))}}},
        {"momentMs", moments},
        {"framesOver16.7ms", SlowFrames()},
    };
    if (_firstFrameMs >= 0) profile["firstFrameMs"] = Rounded(_firstFrameMs);
    return nlohmann::ordered_json{{"profile", profile}}.dump();
}

}  // namespace Engine
