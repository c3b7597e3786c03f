#pragma once

#include <cstdint>

namespace Engine {

/// The clocks of the frame loop, in seconds. Game time is scaled by TimeScale (0 holds it: the
/// pause); real time is not. Inside a physics step DeltaTime() reads the fixed step, as the
/// physics callbacks expect.
class Time {
public:
    static constexpr float DefaultFixedDeltaTime = 0.02f;

    float time() const { return static_cast<float>(_time); }
    double TimeAsDouble() const { return _time; }
    float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float UnscaledTime() const { return static_cast<float>(_realtime); }
    /// Real time since the engine started; advances by exactly the frame time when headless.
    float RealtimeSinceStartup() const { return static_cast<float>(_realtime); }
    double RealtimeAsDouble() const { return _realtime; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds) { _fixedDeltaTime = seconds < 0 ? 0 : seconds; }
    float FixedTime() const { return static_cast<float>(_fixedTime); }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    /// Longest game-time step of one frame: a long hitch does not explode the physics.
    float MaximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds) { _maximumDeltaTime = seconds; }
    /// Frame time smoothed over recent frames (for displays, not for simulation).
    float SmoothDeltaTime() const { return _smoothDeltaTime; }
    int64_t FrameCount() const { return _frameCount; }
    int64_t FixedStepCount() const { return _fixedStepCount; }
    bool InFixedTimeStep() const { return _inFixedStep; }

private:
    friend class Runtime;
    double _time = 0;
    double _realtime = 0;
    double _fixedTime = 0;
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    float _smoothDeltaTime = 0;
    float _fixedDeltaTime = DefaultFixedDeltaTime;
    float _timeScale = 1;
    float _maximumDeltaTime = 1.0f / 3.0f;
    int64_t _frameCount = 0;
    int64_t _fixedStepCount = 0;
    bool _inFixedStep = false;
};

}  // namespace Engine
