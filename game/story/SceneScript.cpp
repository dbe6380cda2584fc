/*
 * Holds the helpers that need the full engine types: the end-of-clip test, the scene change and
 * the load check.
 */
#include "game/story/SceneScript.h"

#include "game/audio/SoundManager.h"
#include "game/flow/TransitionManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/media/VideoPlayer.h"

namespace scenescript {

bool VideoEnded(const platform::VideoPlayer* player) {
    if (player && player->Waiting()) return false;  // still downloading
    const std::int64_t frame = player ? player->Frame() : -1;
    const std::int64_t count = player ? player->FrameCount() : 0;
    // With 100 frames this holds at index 99; a null player gives -1 + 1 == 0, which holds too.
    return frame + 1 == count;
}

void TransitionFromActive(const std::string& to) {
    TransitionManager* transitions = TransitionManager::Instance();
    if (!transitions) return;
    platform::Scene* active = transitions->GetEngine().ActiveScene();
    // The request goes out even without an active scene, with an empty origin name.
    transitions->Transition(active ? active->Name() : std::string(), to);
}

void Require(platform::LoadContext& ctx, std::string_view field, bool set) {
    if (!set) ctx.Fail("needs \"" + std::string(field) + "\"");
}

}  // namespace scenescript
