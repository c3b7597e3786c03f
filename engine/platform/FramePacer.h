#pragma once

#include <chrono>
#include <optional>

namespace Engine {

/// Keeps a windowed game from drawing more frames than the display shows. With vsync in effect the
/// swap itself waits for the display, so the pacer only watches: over the first frames it measures
/// the interval the swaps give, and when they come faster than the display's refresh (no vsync:
/// Xvfb, many laptops' drivers) it caps the frame rate at that refresh, sleeping out the rest of
/// each frame instead of spinning. A cap asked for (`--fps N`) always holds; 0 turns pacing off.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// `requestedFps`: the player's cap (0: none), or none to follow the display; `refreshHz`: the
    /// display's rate (0 when unknown: 60 Hz).
    FramePacer(std::optional<int> requestedFps, int refreshHz);

    /// Call once per frame right after the swap; sleeps when the frame came early.
    void AfterSwap();
    /// Whether frames are being held to PeriodSeconds() (false while still measuring).
    bool Capping() const { return _capping; }
    double PeriodSeconds() const { return std::chrono::duration<double>(_period).count(); }

private:
    /// A display that paces its swaps never gives two frames much closer than its refresh.
    static constexpr double VsyncShare = 0.75;
    /// Frames measured before deciding; the first few are skipped (loading, shader compiles).
    static constexpr int SkippedFrames = 5;
    static constexpr int MeasuredFrames = 30;

    void Measure(Clock::time_point now);
    void Sleep(Clock::time_point now);

    Clock::duration _period;
    bool _measuring = false;
    bool _capping = false;
    int _frames = 0;
    Clock::duration _shortestInterval = Clock::duration::max();
    Clock::time_point _lastSwap;
    Clock::time_point _nextFrame;
};

}  // namespace Engine
