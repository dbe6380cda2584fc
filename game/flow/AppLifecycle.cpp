/*
 * Turns the application's events into a save or a step back through the screens. Quitting and
 * going to the background share one path: find the story scene, let listeners record it through
 * the event bus, then ask SaveLoadManager to save. Outside a story scene that path does nothing.
 */
#include "game/flow/AppLifecycle.h"

#include "game/core/EventHandler.h"
#include "game/core/StoryScenes.h"
#include "game/flow/TransitionManager.h"
#include "game/save/SaveLoadManager.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"

void AppLifecycle::Describe(platform::TypeBuilder<AppLifecycle>& t) {
    t.Field("menu", &AppLifecycle::menu);
}

namespace {

// Null covers both no active scene and one that is not a story scene, so callers need a single
// test.
platform::Scene* StoryScene(platform::Engine& engine) {
    platform::Scene* active = engine.ActiveScene();
    return active && StoryScenes::IsStoryScene(engine, active->Name()) ? active : nullptr;
}

}  // namespace

void AppLifecycle::OnAppEvent(platform::AppEvent event) {
    platform::Engine& engine = GetEngine();
    switch (event) {
        case platform::AppEvent::Quitting:
        case platform::AppEvent::EnteringBackground:
            SaveTheRoom();
            break;
        case platform::AppEvent::Back:
            // GoBackToMenu itself refuses a press during a transition, so this branch needs no
            // such check.
            if (StoryScene(engine)) {
                if (menu) menu->GoBackToMenu();
                break;
            }
            // Not while scenes are being swapped: the player is on the way somewhere.
            if (TransitionManager* transitions = TransitionManager::Instance();
                transitions && transitions->IsTransitionRunning())
                break;
            engine.Quit();
            break;
    }
}

void AppLifecycle::SaveTheRoom() {
    platform::Scene* scene = StoryScene(GetEngine());
    if (!scene) return;
    platform::Log::Write("Saving \"" + scene->Name() + "\" before the app stops");
    // Recorded first, so the save holds what the player did in the room.
    EventHandler::CallBeforeSceneUnloadEvent();
    if (SaveLoadManager* saves = SaveLoadManager::Instance()) saves->Save();
}
