/*
 * Retires a mini-game's marker once its game is passed, and looks up entries of a data asset by
 * their enum value. UpdateMiniGameState only reads isPass, so the flag has to be set before the
 * call.
 */
#include "platform/data/TypeBuilder.h"
#include "game/flow/MiniGame.h"

#include "platform/world/BoxCollider2D.h"
#include "platform/world/SpriteRenderer.h"

void MiniGame::Describe(platform::TypeBuilder<MiniGame>& t) {
    t.Field("OnGameFinish", &MiniGame::OnGameFinish);
    t.Field("gameName", &MiniGame::gameName).SceneName();
    t.Field("isPass", &MiniGame::isPass);
    t.Method("UpdateMiniGameState", &MiniGame::UpdateMiniGameState);
    t.Check([](const MiniGame& m, platform::LoadContext& ctx) {
        if (!m.Object().GetComponent<platform::BoxCollider2D>() ||
            !m.Object().GetComponent<platform::SpriteRenderer>())
            ctx.Warn("a MiniGame marker needs a BoxCollider2D and a SpriteRenderer");
    });
}

// Nothing records that the callbacks ran: each call with isPass true raises OnGameFinish again.
void MiniGame::UpdateMiniGameState() {
    if (!isPass) return;
    if (auto* collider = GetComponent<platform::BoxCollider2D>()) collider->enabled = false;
    if (auto* renderer = GetComponent<platform::SpriteRenderer>())
        renderer->color = platform::Color{1, 1, 1, 0};
    // Raised last, so callbacks find the marker already untappable and invisible.
    OnGameFinish.Invoke();
}

void GameDetails::Describe(platform::TypeBuilder<GameDetails>& t) {
    t.Field("gameName", &GameDetails::gameName);
}

void MiniGame_SQ::Describe(platform::TypeBuilder<MiniGame_SQ>& t) {
    t.Field("GameDetailsList", &MiniGame_SQ::GameDetailsList);
    t.Field("gamename", &MiniGame_SQ::gamename);
}

// The pointer leads into GameDetailsList, so it holds only until that vector changes.
const GameDetails* MiniGame_SQ::GetGameDetails(GameName gameName) const {
    for (const GameDetails& details : GameDetailsList)
        if (details.gameName == gameName) return &details;
    return nullptr;
}
