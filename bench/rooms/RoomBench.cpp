// The real game (menu, rooms, fades, saves) driven frame by frame on the SDL
// backend, for the side-by-side figures of bench/rooms/run.sh. Each mode
// prints `name value` lines; under callgrind (--collect-atstart=no) only the
// measured step is collected.
//
//   threerooms_rooms ASSETS DATA_DIR picture OUT.bmp   the menu's first frame, for the floor program
//   threerooms_rooms ASSETS DATA_DIR swap              Bedroom -> Flower_main
//   threerooms_rooms ASSETS DATA_DIR fade              one frame in the middle of a fade
//   threerooms_rooms ASSETS DATA_DIR save N            N saves against N bare writes, alternating
//   threerooms_rooms ASSETS DATA_DIR walk REPLAY [WxH] the whole game by a replay: every
//                                                      scene change's heaviest frame, peak memory
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "app/Replay.h"
#include "app/ReplayWorld.h"
#include "game/flow/TransitionManager.h"
#include "game/save/SaveLoadManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/SdlAssetSource.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlVideoDevice.h"

namespace {

constexpr double Step = 1.0 / 60;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The game as app/main.cpp puts it together, without options and replays.
struct Game {
    platform::SdlSystem sdl;
    platform::SdlAssetSource screenAssets;
    std::unique_ptr<platform::SdlRenderDevice> screen;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::SdlEventPump> pump;

    Game(const std::string& assetsDir, const std::string& dataDir, int width = 1280,
         int height = 720)
        : screenAssets(assetsDir) {
        std::string error;
        screen = platform::SdlRenderDevice::Create({width, height, false}, screenAssets, error);
        if (!screen) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        platform::EngineServices services;
        auto assets = std::make_unique<platform::SdlAssetSource>(assetsDir);
        platform::AssetSource& engineAssets = *assets;
        services.assets = std::move(assets);
        auto mixer = std::make_shared<platform::SdlMixer>(engineAssets);
        services.audio = std::make_unique<platform::SdlAudioDevice>(mixer);
        services.video = std::make_unique<platform::SdlVideoDevice>(*screen, engineAssets, mixer);
        services.persistentDataPath = dataDir;
        screen->Sprites().SetDiskCache(
            std::make_shared<platform::DiskCache>(dataDir + "/cache/pictures"));
        engine = std::make_unique<platform::Engine>(std::move(services));
        RegisterAllTypes(engine->Types());
        engine->GetInput().SetWindowSize(screen->OutputWidth(), screen->OutputHeight());
        if (!engine->LoadSceneNow("Persistent")) std::exit(1);
        pump = std::make_unique<platform::SdlEventPump>(*screen);
    }

    // One frame of the main loop: events, the engine, drawing unless still, present.
    void Frame() {
        pump->Poll();
        engine->RunFrame(Step);
        const platform::DrawList drawing = engine->BuildDrawList();
        if (screen->NeedsRedraw(drawing)) {
            screen->Draw(drawing);
            screen->Present();
        }
    }

    float FadeAlpha() {
        TransitionManager* transitions = TransitionManager::Instance();
        platform::CanvasGroup* group = transitions ? transitions->fadeCanvasGroup.Get() : nullptr;
        return group ? group->alpha : 0;
    }

    bool Active(const std::string& scene) {
        platform::Scene* active = engine->ActiveScene();
        return active && active->Name() == scene;
    }

    // Goes to `to` and lets the fade-in end.
    void GoTo(const std::string& from, const std::string& to) {
        TransitionManager::Instance()->Transition(from, to);
        for (int i = 0; i < 600; ++i) {
            Frame();
            if (Active(to) && !TransitionManager::Instance()->IsTransitionRunning()) break;
        }
        for (int i = 0; i < 10; ++i) Frame();
    }
};

void Print(const char* name, double value) {
    std::printf("%s %.6f\n", name, value);
}

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return 0;
}

bool WriteBmp(const platform::RgbImage& image, const std::string& path) {
    const int rowBytes = (image.width * 3 + 3) & ~3;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(rowBytes * image.height);
    std::vector<unsigned char> header(54, 0);
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) header[static_cast<std::size_t>(at + i)] = (v >> (8 * i)) & 255;
    };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, 54 + dataSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(image.width));
    put32(22, static_cast<std::uint32_t>(image.height));
    header[26] = 1;
    header[28] = 24;
    put32(34, dataSize);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header.data()), 54);
    std::vector<unsigned char> row(static_cast<std::size_t>(rowBytes), 0);
    for (int y = image.height - 1; y >= 0; --y) {
        const unsigned char* src =
            image.pixels.data() + static_cast<std::size_t>(y) * image.width * 3;
        for (int x = 0; x < image.width; ++x) {  // RGB to BGR
            row[static_cast<std::size_t>(x * 3)] = src[x * 3 + 2];
            row[static_cast<std::size_t>(x * 3 + 1)] = src[x * 3 + 1];
            row[static_cast<std::size_t>(x * 3 + 2)] = src[x * 3];
        }
        out.write(reinterpret_cast<const char*>(row.data()), rowBytes);
    }
    return static_cast<bool>(out);
}

int Picture(Game& game, const std::string& out) {
    game.engine->RunFrame(Step);
    game.screen->Draw(game.engine->BuildDrawList());
    platform::RgbImage image;
    std::string error;
    const bool png = out.ends_with(".png");
    if (!game.screen->ReadPixels(image, error) ||
        !(png ? platform::SavePng(image, out, error) : WriteBmp(image, out))) {
        std::fprintf(stderr, "cannot write %s %s\n", out.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

// Bedroom -> Flower_main. The swap is the frames from the one in which the
// screen went fully black until the first frame of the fade-in (save, unload,
// load, first draw of the new room); the heaviest frame is over the whole transition.
int Swap(Game& game) {
    game.GoTo("Menu", "Bedroom");
    TransitionManager::Instance()->Transition("Bedroom", "Flower_main");
    int swapFrames = 0;
    double swapCpu = 0, heaviest = 0;
    bool black = false, done = false;
    for (int i = 0; i < 600 && !done; ++i) {
        const double start = ThreadSeconds();
        game.Frame();
        const double cpu = ThreadSeconds() - start;
        heaviest = std::max(heaviest, cpu);
        const float alpha = game.FadeAlpha();
        if (!black && alpha >= 1) black = true;
        if (black) {
            ++swapFrames;
            swapCpu += cpu;
            std::printf("swap_frame_%d_ms %.3f\n", swapFrames, cpu * 1000);
            if (alpha < 1 && game.Active("Flower_main")) done = true;
        }
        if (!TransitionManager::Instance()->IsTransitionRunning() && game.Active("Flower_main"))
            break;
    }
    Print("swap_frames", swapFrames);
    Print("swap_cpu_ms", swapCpu * 1000);
    Print("heaviest_frame_ms", heaviest * 1000);
    return done ? 0 : 1;
}

// One frame halfway through the fade out of the bedroom.
int Fade(Game& game) {
    game.GoTo("Menu", "Bedroom");
    TransitionManager::Instance()->Transition("Bedroom", "Flower_main");
    for (int i = 0; i < 600 && game.FadeAlpha() < 0.5f; ++i) game.Frame();
    const double start = ThreadSeconds();
    CALLGRIND_TOGGLE_COLLECT;
    game.Frame();
    CALLGRIND_TOGGLE_COLLECT;
    Print("fade_frame_ms", (ThreadSeconds() - start) * 1000);
    return 0;
}

// The game's save against the same text written by the same protocol.
int Save(Game& game, int rounds, const std::string& which) {
    game.GoTo("Menu", "Bedroom");
    SaveLoadManager* saves = SaveLoadManager::Instance();
    saves->Save();
    const platform::Files& files = game.engine->GetFiles();
    const std::string text = files.ReadAllText(saves->SaveFilePath()).value_or("");
    const std::string barePath = saves->SaveFilePath() + ".bare";
    Print("save_bytes", static_cast<double>(text.size()));
    std::vector<double> game_ms, bare_ms;
    for (int i = 0; i < rounds; ++i) {
        if (which != "bare") {
            const double start = WallSeconds();
            CALLGRIND_TOGGLE_COLLECT;
            saves->Save();
            CALLGRIND_TOGGLE_COLLECT;
            game_ms.push_back((WallSeconds() - start) * 1000);
        }
        if (which != "game") {
            std::string error;
            const double start = WallSeconds();
            CALLGRIND_TOGGLE_COLLECT;
            files.WriteAtomically(barePath, text, barePath + ".bak", error);
            CALLGRIND_TOGGLE_COLLECT;
            bare_ms.push_back((WallSeconds() - start) * 1000);
        }
    }
    auto report = [](const char* name, std::vector<double> v) {
        if (v.empty()) return;
        std::sort(v.begin(), v.end());
        std::printf("%s min %.3f median %.3f max %.3f\n", name, v.front(), v[v.size() / 2],
                    v.back());
    };
    report("save_game_ms", game_ms);
    report("save_bare_ms", bare_ms);
    return 0;
}

// The whole game as a player taps it (the walkthrough replay), frame by frame
// as app/main.cpp runs it. A scene change lasts from the frame in which a
// transition starts or the active scene changes to the first frame after it
// ends; each prints its heaviest frame's CPU time on this thread and the
// resident memory after it.
int Walk(Game& game, const std::string& replayFile) {
    std::ifstream in(replayFile);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    ReplayScript script;
    std::string error;
    if (text.empty() || !ParseReplay(text, replayFile, script, error)) {
        std::fprintf(stderr, "bad replay %s %s\n", replayFile.c_str(), error.c_str());
        return 1;
    }
    ReplayPlayer player(std::move(script));
    EngineReplayWorld world(*game.engine);
    // As the game runs in real time: a frame shows what is ready, and during a
    // scene change each frame takes its 1/60 s of real time, so the workers
    // drawing pictures get the time they would have.
    game.screen->Sprites().SetFirstFramePreviews(true);
    game.screen->Sprites().SetWaitForPictures(false);
    platform::Input& input = game.engine->GetInput();
    bool changing = false;
    std::string from;
    double heaviest = 0;
    int changeFrames = 0;
    for (std::uint64_t frame = 1; !player.Done(); ++frame) {
        if (frame > 200000) return 1;
        ReplayPlayer::Due due;
        if (!player.Advance(frame, world, due, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        const std::string before = world.ActiveScene();
        game.pump->Poll();
        for (const auto& event : due.events)
            input.QueueEvent({event.kind, input.ReferenceToScreen(event.position), event.touch});
        const double start = ThreadSeconds(), wallStart = WallSeconds();
        game.engine->RunFrame(Step);
        const platform::DrawList drawing = game.engine->BuildDrawList();
        if (game.screen->NeedsRedraw(drawing)) {
            game.screen->Draw(drawing);
            game.screen->Present();
        }
        const double cpu = ThreadSeconds() - start;
        if (changing) platform::SdlSystem::Sleep(Step - (WallSeconds() - wallStart));
        const bool running = world.TransitionRunning() || world.ActiveScene() != before;
        if (running && !changing) {
            changing = true;
            from = before;
            heaviest = 0;
            changeFrames = 0;
        }
        if (changing) {
            heaviest = std::max(heaviest, cpu);
            ++changeFrames;
            if (!running) {
                std::printf("change %s %s %.3f %d %ld\n", from.c_str(),
                            world.ActiveScene().c_str(), heaviest * 1000, changeFrames,
                            StatusKb("VmRSS:"));
                changing = false;
            }
        }
    }
    std::printf("walk_peak_kb %ld\n", StatusKb("VmHWM:"));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(
            stderr,
            "usage: threerooms_rooms ASSETS DATA_DIR picture|swap|fade|save|walk ...\n");
        return 2;
    }
    platform::Log::SetSink([](std::string_view) {});
    const std::string mode = argv[3];
    int status = 2;
    int width = 1280, height = 720;
    if (mode == "walk" && argc > 5) std::sscanf(argv[5], "%dx%d", &width, &height);
    {
        Game game(argv[1], argv[2], width, height);
        if (mode == "picture" && argc > 4) status = Picture(game, argv[4]);
        if (mode == "swap") status = Swap(game);
        if (mode == "fade") status = Fade(game);
        if (mode == "save")
            status = Save(game, argc > 4 ? std::atoi(argv[4]) : 50, argc > 5 ? argv[5] : "both");
        if (mode == "walk" && argc > 4) status = Walk(game, argv[4]);
    }
    platform::Log::SetSink({});
    return status;
}
