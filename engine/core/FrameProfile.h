#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// The moments of a frame that a profile times, in the order a frame runs them.
enum class FrameMoment { Physics, Update, Animation, LateUpdate, Render, Swap };

/// Frame times of a session (`--profile`): each frame's length and the share of each of its moments.
/// The runtime marks its moments while a profile is attached; the app opens and closes each frame
/// and marks the swap. Costs two clock reads per moment, and nothing when no profile is attached.
class FrameProfile {
public:
    static constexpr size_t MomentCount = 6;
    /// A frame longer than this misses a 60 Hz display's refresh.
    static constexpr double SlowFrameMs = 1000.0 / 60.0;

    FrameProfile();

    /// When the process began: the first frame's end is then also timed from it (the start-up
    /// until the first picture, or the first headless frame), as "firstFrameMs".
    void SetProcessStart(std::chrono::steady_clock::time_point start) { _processStart = start; }

    void BeginFrame();
    /// The time since the previous mark (or the frame's start) went to `moment`.
    void Mark(FrameMoment moment);
    void EndFrame();

    size_t FrameCount() const { return _frameMs.size(); }
    /// The frame length (ms) that `fraction` of the frames do not exceed (0.5: the median).
    double PercentileMs(double fraction) const;
    double MeanMomentMs(FrameMoment moment) const;
    size_t SlowFrames() const;
    /// Milliseconds from the process start to the end of the first frame; negative when no start
    /// was given or no frame has ended.
    double FirstFrameMs() const { return _firstFrameMs; }
    /// One JSON line: {"profile":{"frames":...,"frameMs":{"p50","p95","p99","max"},"momentMs":{...},
    /// "framesOver16.7ms":...,"firstFrameMs":...}} (the last only with a process start).
    std::string SummaryLine() const;

private:
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> _processStart;
    double _firstFrameMs = -1;
    Clock::time_point _frameStart;
    Clock::time_point _lastMark;
    std::vector<float> _frameMs;
    std::array<double, MomentCount> _momentMs{};
};

}  // namespace Engine
