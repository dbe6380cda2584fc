/*
 * Runs a complete Engine without a window by handing it a recording audio device, a stub video
 * device and a folder of assets. The engine owns these; raw pointers kept here let a test inspect
 * and steer them. Pointer and control calls only queue input, which takes effect when Step runs a
 * frame.
 */
#include "platform/headless/HeadlessGame.h"

#include <cmath>
#include <sstream>

namespace platform {

namespace {
// Stream formatting keeps the recorded lines short: 0.5 gives "0.5" and 1 gives "1", where
// std::to_string would give "0.500000".
std::string Number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

void RecordingAudioDevice::Play(int source, const AudioClipRef& clip, bool loop, float volume) {
    // A null clip is written as "-". Source 3 playing a.ogg once at half volume reads "play 3
    // a.ogg loop=0 volume=0.5".
    calls.push_back("play " + std::to_string(source) + " " + (clip ? clip->resourcePath : "-") +
                    " loop=" + (loop ? "1" : "0") + " volume=" + Number(volume));
}

void RecordingAudioDevice::Stop(int source) {
    calls.push_back("stop " + std::to_string(source));
}

void RecordingAudioDevice::SetVolume(int source, float volume) {
    calls.push_back("volume " + std::to_string(source) + " " + Number(volume));
}

void RecordingAudioDevice::PlayOneShot(const AudioClipRef& clip, float volume) {
    calls.push_back("oneshot " + (clip ? clip->resourcePath : std::string("-")) +
                    " volume=" + Number(volume));
}

// Counts matching lines, not occurrences, and matches anywhere in the line: "play 1" also counts
// "play 12 ...".
std::size_t RecordingAudioDevice::Count(const std::string& text) const {
    std::size_t n = 0;
    for (const auto& c : calls)
        if (c.find(text) != std::string::npos) ++n;
    return n;
}

// The assets folder, with the files still on their way that the test names.
class HeadlessGame::ArrivingFolder : public FolderAssetSource {
public:
    using FolderAssetSource::FolderAssetSource;
    bool Arriving(std::string_view path) override { return arriving && arriving(path); }
    std::function<bool(std::string_view)> arriving;
};

HeadlessGame::HeadlessGame(Options options) : step(options.step) {
    EngineServices services;
    if (!options.assetsRoot.empty()) {
        auto files = std::make_unique<ArrivingFolder>(options.assetsRoot);
        folder = files.get();
        services.assets = std::move(files);
    }
    auto recording = std::make_unique<RecordingAudioDevice>();
    audio = recording.get();
    services.audio = std::move(recording);
    services.persistentDataPath = options.dataDir;
    AssetSource* source = services.assets.get();
    if (source) {
        auto stub = std::make_unique<StubVideoDevice>(*source);
        video = stub.get();
        services.video = std::move(stub);
    }
    engine = std::make_unique<Engine>(std::move(services));
}

HeadlessGame::~HeadlessGame() = default;

void HeadlessGame::SetArriving(std::function<bool(std::string_view)> arriving) {
    // Without an assets folder the call has no effect.
    if (folder) folder->arriving = std::move(arriving);
}

void HeadlessGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine->RunFrame(step);
}

void HeadlessGame::RunFor(double seconds) {
    // Part frames round up: at 1/60 a step, 0.51 seconds is 30.6 and runs 31 frames. The small
    // subtraction keeps a quotient that rounding left just above 30 from costing an extra frame.
    int frames = static_cast<int>(std::ceil(seconds / step - 1e-9));
    Step(frames);
}

void HeadlessGame::PointerDown(Vector2 reference, bool touch) {
    Input& input = engine->GetInput();
    input.QueueEvent({PointerEvent::Kind::Down, input.ReferenceToScreen(reference), touch});
}

void HeadlessGame::PointerUp(Vector2 reference, bool touch) {
    Input& input = engine->GetInput();
    input.QueueEvent({PointerEvent::Kind::Up, input.ReferenceToScreen(reference), touch});
}

void HeadlessGame::MoveTo(Vector2 reference) {
    Input& input = engine->GetInput();
    input.QueueEvent({PointerEvent::Kind::Move, input.ReferenceToScreen(reference), false});
}

void HeadlessGame::Tap(Vector2 reference, bool touch) {
    // Press and release each get a frame of their own, so the game's updates run once with the
    // pointer held.
    PointerDown(reference, touch);
    Step();
    PointerUp(reference, touch);
    Step();
}

void HeadlessGame::Press(ControlEvent::Device device, const std::string& name) {
    Input& input = engine->GetInput();
    input.QueueControl({device, name, 1});
    Step();
    input.QueueControl({device, name, 0});
    Step();
}

}  // namespace platform
