#pragma once
// AudioClock: seconds of playback — a real-time clock that stands still while audio is paused.
// Backends read voices' positions from it.
namespace engine {

class AudioClock {
public:
    /// Playback seconds at real time `real` (seconds).
    double Now(double real) const { return (_pausedAt >= 0 ? _pausedAt : real) - _pausedTotal; }
    /// Stops the clock at real time `real` (seconds); pausing twice keeps the first.
    void Pause(double real) {
        if (_pausedAt < 0) _pausedAt = real;
    }
    /// Runs the clock again from real time `real` (seconds).
    void Resume(double real) {
        if (_pausedAt < 0) return;
        _pausedTotal += real - _pausedAt;
        _pausedAt = -1;
    }
    bool paused() const { return _pausedAt >= 0; }

    /// Seconds into a clip of `length` seconds after `elapsed` seconds of playback (wrapped for
    /// loops, held at the end otherwise).
    static double Position(double elapsed, double length, bool loop);

private:
    double _pausedAt = -1;
    double _pausedTotal = 0;
};

} // namespace engine
