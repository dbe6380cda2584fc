#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/VideoDevice.h"

namespace platform {

// Records what the game asked of the sound hardware, one line per call:
// "play SOURCE PATH loop=0|1 volume=V", "stop SOURCE", "volume SOURCE V",
// "oneshot PATH volume=V".
class RecordingAudioDevice : public AudioDevice {
public:
    void Play(int source, const AudioClipRef& clip, bool loop, float volume) override;
    void Stop(int source) override;
    void SetVolume(int source, float volume) override;
    void PlayOneShot(const AudioClipRef& clip, float volume) override;

    const std::vector<std::string>& Calls() const { return calls; }
    // How many calls contain `text`.
    std::size_t Count(const std::string& text) const;
    void Clear() { calls.clear(); }

private:
    std::vector<std::string> calls;
};

// Plays no pictures: it reads the clip's frame count and rate and advances
// the frame index at that rate.
class StubVideoDevice : public VideoDevice {
public:
    explicit StubVideoDevice(AssetSource& source) : assets(&source) {}
    std::unique_ptr<VideoStream> Open(const std::string& clip, const std::string& sound,
                                      std::string& error) override;
    void SetSoundVolume(float volume) override { soundVolume = volume; }
    float SoundVolume() const { return soundVolume; }
    // How many clips have been opened, to see a player give one back and open it again.
    int Opened() const { return opened; }

private:
    AssetSource* assets;
    float soundVolume = 1;
    int opened = 0;
};

// An engine with no window, for tests: a virtual clock advanced in fixed steps,
// a scripted pointer at reference-screen coordinates and recorded audio.
class HeadlessGame {
public:
    struct Options {
        std::string assetsRoot;    // empty: no assets
        std::string dataDir;       // persistent data folder; empty: saving off
        double step = 1.0 / 60.0;  // seconds per frame
    };
    explicit HeadlessGame(Options options);
    ~HeadlessGame();

    Engine& GetEngine() { return *engine; }
    RecordingAudioDevice& Audio() { return *audio; }
    // The stub video device; null without an assets folder.
    StubVideoDevice* Video() { return video; }

    // From now on, files not there yet but on their way (AssetSource::Arriving),
    // as in the browser's later download; unset, every file is there.
    void SetArriving(std::function<bool(std::string_view)> arriving);

    void Step(int frames = 1);
    // Steps until `seconds` of game time have passed.
    void RunFor(double seconds);
    // Pointer at reference-screen coordinates (the window is 1920x1080).
    void PointerDown(Vector2 reference, bool touch = false);
    void PointerUp(Vector2 reference, bool touch = false);
    void MoveTo(Vector2 reference);
    // Down in one frame, up in the next.
    void Tap(Vector2 reference, bool touch = false);
    // A key ("Right", "Return") or a controller button ("a", "dpright") by its
    // replay name: down in one frame, up in the next.
    void Press(ControlEvent::Device device, const std::string& name);
    void PressKey(const std::string& name) { Press(ControlEvent::Device::Key, name); }
    void PressPad(const std::string& name) { Press(ControlEvent::Device::Pad, name); }

private:
    double step;
    RecordingAudioDevice* audio;       // owned by the engine
    StubVideoDevice* video = nullptr;  // owned by the engine
    class ArrivingFolder;
    ArrivingFolder* folder = nullptr;  // owned by the engine
    std::unique_ptr<Engine> engine;
};

}  // namespace platform
