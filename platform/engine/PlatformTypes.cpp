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

void RegisterPlatformTypes(TypeRegistry& types) {
    types.Register<SpriteRenderer>("SpriteRenderer");
    types.Register<BoxCollider2D>("BoxCollider2D");
    types.Register<Canvas>("Canvas");
    types.Register<UiRect>("UiRect");
    types.Register<UiAnchor>("UiAnchor");
    types.Register<CanvasGroup>("CanvasGroup");
    types.Register<Image>("Image");
    types.Register<Text>("Text");
    types.Register<Button>("Button");
    types.Register<FocusTarget>("FocusTarget");
    types.Register<ControlShortcut>("ControlShortcut");
    types.Register<AudioSource>("AudioSource");
    types.Register<VideoPlayer>("VideoPlayer");
    types.Register<AnimationClip>("AnimationClip");
    types.Register<Animator>("Animator");
}

}  // namespace platform
