/*
 * Hands an exit's two scene names to the TransitionManager, which may refuse the move silently;
 * without a manager the tap moves no one.
 */
#include "game/flow/Teleport.h"

#include "game/flow/TransitionManager.h"
#include "platform/data/TypeBuilder.h"

void Teleport::Describe(platform::TypeBuilder<Teleport>& t) {
    t.Field("sceneFrom", &Teleport::sceneFrom).SceneName();
    t.Field("sceneToGO", &Teleport::sceneToGO).SceneName();
    t.Method("TeleportToScene", &Teleport::TeleportToScene);
}

void Teleport::TeleportToScene() {
    if (TransitionManager* transitions = TransitionManager::Instance())
        transitions->Transition(sceneFrom, sceneToGO);
}
