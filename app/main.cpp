// The game's entry point: options, the SDL backend, the first scene, the frame loop.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/FramePacing.h"
#include "app/Options.h"
#include "app/Registration.h"
#include "app/Replay.h"
#include "app/ReplayWorld.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/io/DiskCache.h"
#include "platform/io/Files.h"
#include "platform/sdl/BrowserPage.h"
#include "platform/sdl/SdlAssetSource.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlEventInjection.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlMain.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlVideoDevice.h"
#include "platform/ui/UiSystem.h"

#ifndef THREEROOMS_DEFAULT_ASSETS
#define THREEROOMS_DEFAULT_ASSETS "assets"
#endif

namespace {

using platform::Log;

[[maybe_unused]] constexpr double FramePacing = 1.0 / 60;  // when no vsync paces the loop

std::optional<ReplayScript> ReadReplay(const std::string& path, std::string& text) {
    // A replay is an ordinary file, not an asset: the plain path is used as given.
    std::string reason;
    auto read = platform::ReadRegularFile(path, platform::AssetSource::SizeCap(path), &reason);
    if (!read) {
        Log::Write("cannot read replay " + reason);
        return std::nullopt;
    }
    text = std::move(*read);
    ReplayScript script;
    std::string error;
    if (!ParseReplay(text, path, script, error)) {
        Log::Write("bad replay: " + error);
        return std::nullopt;
    }
    return script;
}

// Every mark the command line names is one of the replay's.
bool CheckMarks(const Options& options, const ReplayScript* script) {
    std::vector<std::string> marks;
    if (!options.exitAtMark.empty()) marks.push_back(options.exitAtMark);
    if (!options.closeAtMark.empty()) marks.push_back(options.closeAtMark);
    for (const auto& shot : options.screenshots)
        if (!shot.mark.empty()) marks.push_back(shot.mark);
    for (const auto& mark : marks) {
        if (script && script->HasMark(mark)) continue;
        Log::Write("threerooms: the replay has no mark \"" + mark + "\"");
        return false;
    }
    return true;
}

// A key or button into the game: the back key goes back between frames, as
// Esc does (the pump reports those itself), the rest waits for the input step.
void FeedControl(platform::Engine& engine, const platform::ControlEvent& event, bool fromReplay) {
    if (platform::ControlOf(event.device, event.name, event.value) == platform::Control::Back) {
        if (fromReplay && event.value != 0) engine.SendAppEvent(platform::AppEvent::Back);
        return;
    }
    engine.GetInput().QueueControl(event);
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool ShotDue(const Options::Screenshot& shot, std::uint64_t frame,
             const std::vector<std::string>& marks) {
    return shot.mark.empty() ? shot.frame == frame : Contains(marks, shot.mark);
}

std::string DataFolder(const Options& options) {
    if (options.dataDir.empty()) return platform::SdlPersistentDataPath();
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (!std::filesystem::is_directory(options.dataDir, ec)) {
        Log::Write("cannot use data folder " + options.dataDir + ", saving is off");
        return {};
    }
    return options.dataDir;
}

// One frame of the game: SDL events, replay events, the engine's frame, drawing,
// screenshots, present. The desktop loop and the browser's main loop both call Run.
struct FrameStep {
    const Options& options;
    platform::Engine& engine;
    platform::SdlRenderDevice& screen;
    platform::SdlEventPump& pump;
    std::optional<ReplayPlayer>& replay;
    ReplayRecorder& recorder;
    EngineReplayWorld& world;
    platform::SdlMixer& mixer;  // owned by the engine's devices
    double started;
    double last = platform::SdlSystem::Seconds();
    double slept = 0;  // of the time since the last frame, spent waiting on a still screen
    std::uint64_t frame = 1;
    double frameStart = 0;
    bool redrawn = false;
    int status = 0;
    std::vector<std::string> marks{};  // the replay's marks passed this frame
    std::vector<bool> shotTaken = std::vector<bool>(options.screenshots.size(), false);
    std::string titleLanguage = platform::TextTable::Chinese;  // the window's title is in it

    // False once the game should stop.
    bool Run() {
        platform::Input& input = engine.GetInput();
        std::string error;
        frameStart = platform::SdlSystem::Seconds();
        // The close as the window's own button makes it, through SDL's queue.
        if (options.closeAfter && frame == *options.closeAfter + 1)
            platform::sdl_injection::PushQuit();
        auto polled = pump.Poll();
        if (polled.quit) {
            // The game records the room and saves, as leaving it would.
            engine.SendAppEvent(platform::AppEvent::Quitting);
            return false;
        }
        if (polled.back) engine.SendAppEvent(platform::AppEvent::Back);
        if (polled.resized) screen.DescribeTo(input);
        // A replay owns the pointer, so a stray real mouse cannot change the run.
        if (!replay) {
            for (const auto& event : polled.pointer) {
                input.QueueEvent(event);
                recorder.Write(
                    {frame, event.kind, input.ScreenToReference(event.position), event.touch});
            }
            for (const auto& control : polled.controls) {
                FeedControl(engine, control, false);
                recorder.Write(ReplayControl{frame, control});
            }
        } else {
            // The replay reads the game as the previous frame left it and
            // acts through pointer events only, the way a player would.
            ReplayPlayer::Due due;
            if (!replay->Advance(frame, world, due, error)) {
                Log::Write("bad replay: " + error);
                status = 2;
                return false;
            }
            for (const auto& event : due.events) {
                input.QueueEvent(
                    {event.kind, input.ReferenceToScreen(event.position), event.touch});
                recorder.Write(event);
            }
            for (const auto& control : due.controls) {
                FeedControl(engine, control.event, true);
                recorder.Write(control);
            }
            marks = std::move(due.marks);
            for (const auto& mark : marks)
                Log::Write("replay: mark " + mark + " in frame " + std::to_string(frame));
        }

        const double delta =
            options.fixedStep ? *options.fixedStep : FrameDelta(frameStart - last, slept);
        last = frameStart;
        engine.RunFrame(delta);
        mixer.AfterFrame(delta);
        // The window's title speaks the game's language, also once it is switched.
        if (const platform::TextTable& texts = engine.Ui().Texts();
            texts.Language() != titleLanguage) {
            titleLanguage = texts.Language();
            screen.SetTitle(texts.Translate("三间房"));
        }
        platform::SdlSetHandCursor(engine.GetInput().HandPointer());
        const platform::DrawList drawing = engine.BuildDrawList();
        const bool shotDue = std::any_of(
            options.screenshots.begin(), options.screenshots.end(),
            [&](const Options::Screenshot& shot) { return ShotDue(shot, frame, marks); });
        // A still screen is not drawn again (a phone's battery thanks us); a screenshot always is.
        redrawn = shotDue || screen.NeedsRedraw(drawing);
        if (redrawn) {
            screen.Draw(drawing);
            for (std::size_t i = 0; i < options.screenshots.size(); ++i) {
                const Options::Screenshot& shot = options.screenshots[i];
                if (!ShotDue(shot, frame, marks)) continue;
                shotTaken[i] = true;
                if (!screen.SaveScreenshot(shot.file, error)) {
                    Log::Write("cannot save screenshot " + shot.file + ": " + error);
                    status = 1;
                }
            }
            screen.Present();
            if (frame == 1) {
                const long ms = std::lround((platform::SdlSystem::Seconds() - started) * 1000);
                Log::Write("first frame shown " + std::to_string(ms) + " ms after start");
            }
        }

        // Closed as the player closes the window right after the mark.
        if (!options.closeAtMark.empty() && Contains(marks, options.closeAtMark))
            platform::sdl_injection::PushQuit();
        if (engine.QuitRequested() || (options.exitAfter && frame >= *options.exitAfter) ||
            (!options.exitAtMark.empty() && Contains(marks, options.exitAtMark)))
            return false;
        ++frame;
        return true;
    }
};

int Run(const Options& options) {
    const double started = platform::SdlSystem::Seconds();
    platform::SdlSystem sdl;
    if (!sdl.Ok()) {
        Log::Write(sdl.Error());
        return 1;
    }
    // Checked before anything is loaded from it: otherwise the first scene's
    // name would be reported as unknown instead of the folder as missing.
    std::error_code folderError;
    if (!std::filesystem::is_directory(options.assets, folderError)) {
        Log::Write("assets folder " + options.assets + " not found");
        return 1;
    }
    std::optional<ReplayPlayer> replay;
    std::string replayText;
    if (!options.replay.empty()) {
        auto script = ReadReplay(options.replay, replayText);
        if (!script) return 2;
        if (!CheckMarks(options, &*script)) return 2;
        replay.emplace(std::move(*script));
        replay->SetTapsByPad(!options.tapsByPad.empty());
    } else if (!CheckMarks(options, nullptr)) {
        return 2;
    } else if (!options.tapsByPad.empty()) {
        Log::Write("threerooms: --taps-by-pad plays the taps of a --replay");
        return 2;
    }

    // The screen outlives the engine: video streams draw through it.
    platform::SdlAssetSource screenAssets(options.assets);
    std::string error;
    platform::WindowSettings window{options.windowWidth, options.windowHeight,
                                    !options.fixedStep.has_value()};
    auto screen = platform::SdlRenderDevice::Create(window, screenAssets, error);
    if (!screen) {
        Log::Write(error);
        return 1;
    }

    platform::EngineServices services;
    auto assets = std::make_unique<platform::SdlAssetSource>(options.assets);
    platform::AssetSource& engineAssets =
        *assets;  // owned by the engine, which outlives its devices
    services.assets = std::move(assets);
    auto mixer = std::make_shared<platform::SdlMixer>(engineAssets, options.mixTo);
    services.audio = std::make_unique<platform::SdlAudioDevice>(mixer);
    services.video = std::make_unique<platform::SdlVideoDevice>(*screen, engineAssets, mixer);
    services.persistentDataPath = DataFolder(options);
    std::shared_ptr<platform::DiskCache> pictureCache;
#ifdef __EMSCRIPTEN__
    // The browser keeps the data folder in IndexedDB and reads all of it before
    // every start: drawn pictures are not kept there (an older page did keep them).
    if (!services.persistentDataPath.empty()) {
        std::error_code ignored;
        if (std::filesystem::remove_all(services.persistentDataPath + "/cache", ignored) > 0)
            platform::StoreFilesInBrowser();
    }
#else
    // Pictures drawn once are kept beside the saves, so later runs start without drawing them.
    if (!services.persistentDataPath.empty()) {
        pictureCache =
            std::make_shared<platform::DiskCache>(services.persistentDataPath + "/cache/pictures");
        screen->Sprites().SetDiskCache(pictureCache);
    }
#endif
    // The first frame shows at once, from small stand-ins for pictures still being
    // drawn. In real time a frame then shows what is ready and the rest comes in
    // as it is made (under a fade, mostly); a fixed-step run waits for every
    // picture from its second frame on, so it draws the same frames every time.
    screen->Sprites().SetFirstFramePreviews(true);
    screen->Sprites().SetWaitForPictures(options.fixedStep.has_value());
    platform::SdlMixer& sound = *mixer;
    mixer.reset();

    platform::Engine engine(std::move(services));
    // A save that finds the disk full gets the cache's room.
    if (pictureCache)
        engine.GetFiles().SetRoomMaker([pictureCache] {
            const std::uintmax_t freed = pictureCache->Clear();
            Log::Write("The disk is full: the picture cache gave " + std::to_string(freed) +
                       " bytes for the save");
            return freed;
        });
    RegisterAllTypes(engine.Types());
    platform::Input& input = engine.GetInput();
    screen->DescribeTo(input);

    ReplayRecorder recorder;
    const platform::Vector2 origin = input.ReferenceToScreen({0, 0});
    const ReplayRecorder::Window recorded{screen->OutputWidth(), screen->OutputHeight(),
                                          input.ReferenceToScreen({1, 0}).x - origin.x, origin.x,
                                          origin.y};
    if (!options.record.empty() && !recorder.Open(options.record, recorded, error)) {
        Log::Write(error);
        return 2;
    }
    EngineReplayWorld world(engine);
    if (replay && !replay->CheckScenes(world, error)) {
        Log::Write("bad replay: " + error);
        return 2;
    }
    engine.SetDebugMode(options.debug);
    engine.Ui().Texts().SetSystemLanguages(platform::SdlPreferredLanguages());
#ifdef __EMSCRIPTEN__
    engine.SetCanQuit(false);  // a page has nothing to quit to
#else
    engine.SetCanQuit(!options.noQuit);
#endif
    if (!engine.LoadSceneNow(options.scene)) return 1;

    platform::SdlEventPump pump(*screen);
    // A phone may freeze or kill the app right after telling it: the game saves at once.
    pump.SetUrgentHandler([&engine](platform::AppEvent event) { engine.SendAppEvent(event); });
    FrameStep step{options, engine, *screen, pump, replay, recorder, world, sound, started};
#ifdef __EMSCRIPTEN__
    // The browser calls the step once per animation frame; this call does not
    // return, and the objects above stay alive for the rest of the page's life.
    engine.GetFiles().SetOnChanged(platform::StoreFilesInBrowser);
    // Hidden or going away, the page may never run another frame: the game
    // records the room and saves now, as when a phone puts the app away.
    platform::SetOnPageLeaving(
        [&engine] { engine.SendAppEvent(platform::AppEvent::EnteringBackground); });
    platform::SdlSystem::RunInBrowser([&step] { return step.Run(); });
#else
    while (step.Run()) {
        // Without a present to wait on (vsync off, or nothing drawn) the loop sleeps instead;
        // on a still screen until the next event or due timer. Replays keep their pace.
        step.slept = 0;
        const double idle =
            options.fixedStep || replay ? 0 : IdleWait(engine.SecondsUntilWork(), step.redrawn);
        if (idle > 0) {
            step.slept = sdl.WaitForEvent(idle);
        } else if (!options.fixedStep && (!step.redrawn || !screen->HasVsync())) {
            platform::SdlSystem::Sleep(FramePacing -
                                       (platform::SdlSystem::Seconds() - step.frameStart));
        }
    }
#endif
    int status = std::max(step.status, engine.ExitStatus());
    // A screenshot asked for a frame the run never drew is a failure, not silence.
    for (std::size_t i = 0; i < options.screenshots.size(); ++i) {
        if (step.shotTaken[i]) continue;
        const Options::Screenshot& shot = options.screenshots[i];
        Log::Write(
            "screenshot " + shot.file + " was not taken: the run ended at frame " +
            std::to_string(step.frame) + ", before " +
            (shot.mark.empty() ? "frame " + std::to_string(shot.frame) : "mark " + shot.mark));
        status = std::max(status, 1);
    }
    if (!recorder.Close(error)) {
        Log::Write(error);
        status = 1;
    }
    if (replay && !options.tapsByPad.empty()) {
        std::ofstream out(options.tapsByPad, std::ios::trunc);
        out << replay->Rewrite(replayText);
        if (!out.flush()) {
            Log::Write("cannot write " + options.tapsByPad);
            status = 1;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    platform::InstallSdlLogSink();
    Options options;
    options.assets = THREEROOMS_DEFAULT_ASSETS;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "threerooms: %s\n%s", error.c_str(), UsageText());
        platform::ShowStartFailureInBrowser();
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    const int status = Run(options);
    // In the browser Run returns only when the game could not start.
    if (status != 0) platform::ShowStartFailureInBrowser();
    platform::Log::SetSink({});
    return status;
}
