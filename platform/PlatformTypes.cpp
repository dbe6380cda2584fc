/*
 * Registers the platform's drawing, UI, sound, video and animation types under fixed names.
 */
#include "platform/PlatformTypes.h"

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TypeBuilder.h"
#include "platform/UiRect.h"
#include "platform/VideoPlayer.h"

namespace platform {

void RegisterPlatformTypes(TypeRegistry& types) {
    // The string is the lookup key, independent of the C++ class name; changing one breaks data
    // that still uses the old name. A type listed here also needs its header included above.
    types.Register<SpriteRenderer>("SpriteRenderer");
    types.Register<BoxCollider2D>("BoxCollider2D");
    types.Register<Canvas>("Canvas");
    types.Register<UiRect>("UiRect");
    types.Register<CanvasGroup>("CanvasGroup");
    types.Register<Image>("Image");
    types.Register<Text>("Text");
    types.Register<Button>("Button");
    types.Register<AudioSource>("AudioSource");
    types.Register<VideoPlayer>("VideoPlayer");
    types.Register<AnimationClip>("AnimationClip");
    types.Register<Animator>("Animator");
}

}  // namespace platform
