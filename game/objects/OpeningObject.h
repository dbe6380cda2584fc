#pragma once

#include "game/objects/Interactive.h"
#include "platform/data/CallbackList.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/SpriteRenderer.h"

// What ObjectChange and ObjectInSurOpen share: an object that opens with its
// item. Opened, it shows `openSprite`, reveals its first child and stops taking
// taps; after every load of its scene while done it shows that again and
// raises `onfinish`. Not placed in scenes itself.
class OpeningObject : public Interactive {
public:
    static void Describe(platform::TypeBuilder<OpeningObject>& t);

    platform::SpriteRef openSprite;
    platform::CallbackList onfinish;

protected:
    OpeningObject() = default;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClickedAction() override;
    // After a load while done, between disabling the collider and raising `onfinish`.
    virtual void OnOpenAfterLoad() {}

private:
    void OnAfterSceneLoadedEvent();

    platform::Ref<platform::SpriteRenderer> spriteRenderer;
    platform::Ref<platform::BoxCollider2D> coll;
};
