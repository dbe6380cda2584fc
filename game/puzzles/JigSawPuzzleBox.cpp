/*
 * Ties the box board to scene loads: the subscription held while it is enabled starts the board
 * or, once isover is set, raises OnFinish again. OnFinish callbacks therefore run both at the
 * solving and after later loads, and must bear repetition.
 */
#include "game/puzzles/JigSawPuzzleBox.h"

#include "game/core/EventHandler.h"
#include "game/puzzles/PuzzleGameData.h"
#include "game/save/SaveLoadManager.h"
#include "platform/data/TypeBuilder.h"

namespace Corvane::Latchwork {

void JigSawPuzzleBox::Describe(platform::TypeBuilder<JigSawPuzzleBox>& t) {
    t.Base<TileSwapBoard>();
    RequireGameData<GameBox_SQ>(t);
    t.Field("isover", &JigSawPuzzleBox::isover);
}

void JigSawPuzzleBox::OnEnable() {
    EventHandler::AfterSceneLoadedEvent.Subscribe(this, &JigSawPuzzleBox::OnAfterSceneLoadedEvent);
}

void JigSawPuzzleBox::OnDisable() {
    EventHandler::AfterSceneLoadedEvent.Unsubscribe(this,
                                                    &JigSawPuzzleBox::OnAfterSceneLoadedEvent);
}

void JigSawPuzzleBox::OnAfterSceneLoadedEvent() {
    if (!isover)
        StartGame();
    else
        OnFinish.Invoke();
}

void JigSawPuzzleBox::EndGame() {
    ShowSolved();
    // Set before OnFinish, so a callback that reads it finds the board over. The save follows the
    // callbacks, so it comes after their changes too.
    isover = true;
    OnFinish.Invoke();
    // The passed game was reported above, so it is in this save.
    if (SaveLoadManager* saves = SaveLoadManager::Instance()) saves->Save();
}

}  // namespace Corvane::Latchwork
