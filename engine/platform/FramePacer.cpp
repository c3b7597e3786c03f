/*
 * Decides from the time between swaps whether frames need holding back. Each AfterSwap reads the
 * clock once for both steps: Measure may switch capping on, and Sleep then acts in that same call.
 */
#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <thread>

namespace Engine {
namespace {

constexpr int UnknownRefreshHz = 60;

}  // namespace

FramePacer::FramePacer(std::optional<int> requestedFps, int refreshHz) {
    // A requested 0 is kept, not replaced by the refresh rate, so the period is zero and both
    // flags stay false.
    const int fps = requestedFps.value_or(refreshHz > 0 ? refreshHz : UnknownRefreshHz);
    _period = fps > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))
                      : Clock::duration::zero();
    _capping = requestedFps.has_value() && fps > 0;
    _measuring = !requestedFps.has_value() && fps > 0;
    _lastSwap = Clock::now();
    _nextFrame = _lastSwap + _period;
}

void FramePacer::AfterSwap() {
    Clock::time_point now = Clock::now();
    if (_measuring) Measure(now);
    if (_capping) Sleep(now);
    _lastSwap = Clock::now();
}

void FramePacer::Measure(Clock::time_point now) {
    ++_frames;
    if (_frames > SkippedFrames) _shortestInterval = std::min(_shortestInterval, now - _lastSwap);
    // The verdict falls on call 35, after 30 measured intervals.
    if (_frames < SkippedFrames + MeasuredFrames) return;
    _measuring = false;
    const auto vsyncFloor = std::chrono::duration_cast<Clock::duration>(_period * VsyncShare);
    // One short interval is enough: at 60 Hz the floor is 12.5 ms, so a single 8 ms frame starts
    // capping.
    _capping = _shortestInterval < vsyncFloor;
    _nextFrame = now + _period;
}

void FramePacer::Sleep(Clock::time_point now) {
    if (now < _nextFrame) {
        std::this_thread::sleep_until(_nextFrame);
        // Stepping from the deadline, not the wake-up time, keeps oversleeping from adding up.
        _nextFrame += _period;
    } else {
        // A late frame starts a new beat instead of rushing the next ones to catch up.
        _nextFrame = now + _period;
    }
}

}  // namespace Engine
