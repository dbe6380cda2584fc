#pragma once

#include "app/Replay.h"

namespace platform {
class Engine;
}

// The running game as a replay sees it: the engine's scenes, clock and
// routines, and the story's TransitionManager.
class EngineReplayWorld : public ReplayWorld {
public:
    explicit EngineReplayWorld(platform::Engine& running) : engine(&running) {}

    double Time() const override;
    bool SceneExists(std::string_view scene) const override;
    // The centre of the object's UiRect, or else of its BoxCollider2D.
    bool TapPoint(std::string_view path, platform::Vector2& point,
                  std::string& problem) const override;
    std::string ActiveScene() const override;
    // The TransitionManager is fading or swapping scenes.
    bool TransitionRunning() const override;
    // Idle: at least one frame has run, no transition runs, no scene load or
    // unload is pending, no component waits for its Start and no routine of
    // any component is running. Else names what is busy.
    std::string Busy() const override;

private:
    platform::Engine* engine;
};
