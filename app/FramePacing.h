#pragma once

// How the main loop spends real time between frames.

// The game seconds a frame advances by: the real time since the last frame,
// with a stall (a drag of the window) capped at LongestFrame, but not the time
// the loop chose to sleep through a still screen, so timers stay on time.
double FrameDelta(double elapsed, double slept);

// Real seconds the loop may wait for an event before the next frame: none
// right after a drawn frame or when the engine has work due at once, else
// until the engine's next due work, at most MaxIdleWait.
double IdleWait(double secondsUntilWork, bool redrew);

inline constexpr double LongestFrame = 0.1;
// A bound for components that poll in Update; long enough that a still screen
// wakes the main thread less than once a second.
inline constexpr double MaxIdleWait = 2.0;
