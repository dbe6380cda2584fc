/*
 * Enters the engine layer's own classes into a TypeRegistry, each under its class name, which is
 * the name TypeRegistry::Find then answers to. The Engine constructor runs this once, before it
 * provides the registry to others.
 */
#include "platform/engine/PlatformTypes.h"

#include "platform/data/TypeBuilder.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusTarget.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnchor.h"
#include "platform/ui/UiRect.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/SpriteRenderer.h"

namespace platform {

// Renaming a class here also changes the name it is found by, so data that uses the old name must
// change with it. A class left out is found neither by name nor by type.
void RegisterPlatformTypes(TypeRegistry& types) {
    REGISTER_TYPE(types, SpriteRenderer);
    REGISTER_TYPE(types, BoxCollider2D);
    REGISTER_TYPE(types, Canvas);
    REGISTER_TYPE(types, UiRect);
    REGISTER_TYPE(types, UiAnchor);
    REGISTER_TYPE(types, CanvasGroup);
    REGISTER_TYPE(types, Image);
    REGISTER_TYPE(types, Text);
    REGISTER_TYPE(types, Button);
    REGISTER_TYPE(types, FocusTarget);
    REGISTER_TYPE(types, ControlShortcut);
    REGISTER_TYPE(types, AudioSource);
    REGISTER_TYPE(types, VideoPlayer);
    REGISTER_TYPE(types, AnimationClip);
    REGISTER_TYPE(types, Animator);
}

}  // namespace platform
