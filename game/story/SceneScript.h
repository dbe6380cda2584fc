#pragma once

#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace platform {
class LoadContext;
class VideoPlayer;
}  // namespace platform

// What the scene scripts share: reading and setting other objects' own active
// flags, sounds and music, and the transition from the active scene.
namespace scenescript {

// The object's own flag (its parents do not matter); false when the
// reference is empty.
inline bool IsOn(const platform::Ref<platform::SceneObject>& object) {
    const platform::SceneObject* o = object.Get();
    return o && o->ActiveSelf();
}

inline void Show(const platform::Ref<platform::SceneObject>& object, bool on) {
    if (platform::SceneObject* o = object.Get()) o->SetActive(on);
}

inline void DestroyObject(const platform::Ref<platform::SceneObject>& object) {
    if (platform::SceneObject* o = object.Get()) o->Destroy();
}

// The clip's last frame is on screen: frame index + 1 equals the frame count.
// A player whose clip could not be opened has no frame (-1) and no frames (0),
// so it counts as ended at once; so does a missing player. A clip still on its
// way (downloading) has not ended.
bool VideoEnded(const platform::VideoPlayer* player);

// Asks for the transition from the active scene to `to`; a refusal is silent.
void TransitionFromActive(const std::string& to);
// Fails the load of a scene whose script misses the reference `field`.
void Require(platform::LoadContext& ctx, std::string_view field, bool set);

}  // namespace scenescript
