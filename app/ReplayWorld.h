#pragma once

#include "app/Replay.h"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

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
    // The focus ring's next press toward the object (FocusSystem::NextPressToward).
    bool NextPadPress(std::string_view path, platform::Control& press,
                      std::string& problem) const override;
    // The top UI element that takes the pointer there (or the element with the
    // handler above it), else the top collider.
    bool PathAt(platform::Vector2 point, std::string& path, std::string& problem) const override;

private:
    // The active object at PATH, or null with the problem.
    const platform::SceneObject* Find(std::string_view path, std::string& problem) const;

    platform::Engine* engine;
};
