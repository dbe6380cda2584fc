// Frame-loop and scene-loading costs of the engine layer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Component.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeBuilder.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/world/SpriteRenderer.h"

namespace {

// A deliberately light component, so the frame benchmark weighs the engine's loop more than the
// work inside Update. At speed 2 and a 1/60 second step, angle grows by about 0.033 per frame.
class Spinner : public platform::Component {
public:
    // Binds the "speed" key used in the generated scene text; angle is running state and cannot be
    // set from a scene file.
    static void Describe(platform::TypeBuilder<Spinner>& t) { t.Field("speed", &Spinner::speed); }
    float speed = 1;
    float angle = 0;

protected:
    void Update() override { angle += speed * static_cast<float>(GetEngine().DeltaTime()); }
};

void FrameOf1000UpdatingObjects(benchmark::State& state) {
    platform::HeadlessGame game({});
    auto& scene = game.GetEngine().CreateScene("Bench");
    for (int i = 0; i < 1000; ++i) scene.AddRoot("o" + std::to_string(i)).AddComponent<Spinner>();
    // One step runs untimed, so first-frame work on the new objects stays out of the measurement.
    game.Step();
    for (auto _ : state) game.Step();
}
BENCHMARK(FrameOf1000UpdatingObjects)->Unit(benchmark::kMicrosecond);

// Each of the 500 roots has three components and one bare child, so a load creates 1000 objects
// and 1500 listed components.
std::string SceneWith500Objects() {
    std::string text = "{ \"objects\": [\n";
    for (int i = 0; i < 500; ++i) {
        // The comma goes before every entry but the first, because JSON allows none after the
        // last.
        if (i) text += ",\n";
        text +=
            "{ \"name\": \"o" + std::to_string(i) + "\", \"tag\": \"Item\", \"position\": [" +
            std::to_string(i) + ", 10], \"components\": [ { \"type\": \"SpriteRenderer\", " +
            "\"sprite\": \"images/p.svg\", \"sortingOrder\": 2 }, { \"type\": \"BoxCollider2D\", " +
            "\"size\": [10, 10] }, { \"type\": \"Spinner\", \"speed\": 2 } ], \"children\": [ " +
            "{ \"name\": \"c\" } ] }";
    }
    return text + "] }";
}

void Load500ObjectSceneFile(benchmark::State& state) {
    auto root = std::filesystem::temp_directory_path() / "threerooms-bench-assets";
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "images");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game reads it.
    std::ofstream(root / "scenes" / "Big.scene.json") << SceneWith500Objects();
    std::ofstream(root / "images" / "p.svg") << "<svg width=\"10\" height=\"10\"/>";
    platform::HeadlessGame game({root.string(), "", 1.0 / 60});
    // Must precede the first load, since the scene names Spinner as a component type.
    REGISTER_TYPE(game.GetEngine().Types(), Spinner);
    for (auto _ : state) {
        // Read, parse, build, resolve and create; then unload outside the timing.
        platform::Scene* scene = game.GetEngine().LoadSceneNow("Big");
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        // The unload is only requested here; the step after it gives the engine a frame to carry
        // it out before "Big" is loaded again.
        game.GetEngine().UnloadSceneAsync("Big");
        game.Step();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(Load500ObjectSceneFile)->Unit(benchmark::kMillisecond);

}  // namespace
