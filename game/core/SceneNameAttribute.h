#pragma once

// The scene-name marker of a string field. In our engine the marker is
// `.SceneName()` on the field in the type's Describe:
//
//     t.Field("sceneToGO", &Teleport::sceneToGO).SceneName();
//
// The scene loader then refuses a file whose field names no scene, so a typo
// is found when the scene loads, not when the player taps the exit. Carried by
// TransitionManager.startScene, Teleport.sceneFrom/sceneToGO, MiniGame.gameName
// and the gameName of every puzzle data asset.
