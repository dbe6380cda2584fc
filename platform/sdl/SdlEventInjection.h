#pragma once

#include <cstdint>

namespace platform {

// Puts input on SDL's event queue as a device driver would, so tests can drive
// SdlEventPump without a person at the screen. Mouse positions are in window
// coordinates; finger positions in 0..1 of the window.
namespace sdl_injection {

enum class Press { Down, Up };
// `fromTouch`: the mouse event SDL makes up for a finger (to be ignored).
void PushMouseButton(Press press, int x, int y, bool fromTouch = false);
void PushMouseMotion(int x, int y, bool fromTouch = false);
enum class FingerAction { Down, Move, Up };
// `fromMouse`: the finger event SDL makes up for a mouse (to be ignored).
void PushFinger(FingerAction action, std::int64_t finger, float x, float y, bool fromMouse = false);
enum class BackKey { Android, Escape };
void PushBackKey(BackKey key = BackKey::Android);
// What SDL sends when a phone is about to put the app away.
void PushWillEnterBackground();
// The window-size-changed notice (the size itself is not touched).
void PushWindowSizeChanged();
void PushQuit();
// A key by SDL's name for it ("Right", "Return", "Tab"); `repeat`: the
// keyboard's own repeat of a held key.
void PushKey(const char* sdlName, Press press, bool shift = false, bool repeat = false);

// A game controller plugged in and pulled out through SDL's own device list
// (a virtual one): SDL announces it as a real one. Returns its instance id, or -1.
int AttachVirtualController();
void DetachVirtualController(int instance);
// A button by SDL's name for it ("a", "dpright") and the left stick's axes
// ("leftx", "lefty", -1 to 1); SDL queues their events at the next poll.
void SetVirtualButton(int instance, const char* button, bool down);
void SetVirtualAxis(int instance, const char* axis, float value);

}  // namespace sdl_injection
}  // namespace platform
