#pragma once

#include "game/objects/Interactive.h"
#include "platform/BoxCollider2D.h"
#include "platform/CallbackList.h"
#include "platform/SpriteRenderer.h"

// An object that opens with its item, like ObjectChange, without passing a game.
class ObjectInSurOpen : public Interactive {
public:
    static void Describe(platform::TypeBuilder<ObjectInSurOpen>& t);

    platform::SpriteRef openSprite;
    platform::CallbackList onfinish;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClickedAction() override;

private:
    void OnAfterSceneLoadedEvent();

    platform::Ref<platform::SpriteRenderer> spriteRenderer;
    platform::Ref<platform::BoxCollider2D> coll;
};
