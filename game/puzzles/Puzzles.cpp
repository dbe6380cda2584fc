#include "game/puzzles/Puzzles.h"

#include "game/audio/SoundManager.h"
#include "game/core/EventHandler.h"
#include "game/core/Globals.h"
#include "game/puzzles/PuzzleGameData.h"

namespace Corvane::Latchwork {

void Puzzles::CallGamePass() const {
    // The load checks make sure the asset is there; the guard keeps a puzzle built by code safe.
    if (const PuzzleGameData* data = GameData()) EventHandler::CallGamePassEvent(data->gameName);
}

void Puzzles::PlaySolvedSounds() const {
    ::SoundManager::PlaySound(Globals::sound_combine);
    if (!solvedSound.empty()) ::SoundManager::PlaySound(solvedSound);
}

}  // namespace Corvane::Latchwork
