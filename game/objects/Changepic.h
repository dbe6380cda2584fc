#pragma once

#include "game/objects/Interactive.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/SpriteRenderer.h"

// An object that takes any of four items and shows a picture for each; it is
// done only when the picture shown is the right one. Every accepted item is
// used up, also a wrong one: after the reload a wrong picture is gone again.
class Changepic : public Interactive {
public:
    static void Describe(platform::TypeBuilder<Changepic>& t);

    // Replaces the base check entirely; `isDone` and `requireItem` play no part.
    void CheckItem(ItemName itemName) override;

    platform::SpriteRef Sprite1;
    platform::SpriteRef Sprite2;
    platform::SpriteRef Sprite3;
    platform::SpriteRef Sprite4;
    platform::SpriteRef Spriteright;
    // The picture shown now; when created, the renderer's picture.
    platform::SpriteRef currentSprite;
    ItemName requireItem01 = ItemName::None;
    ItemName requireItem02 = ItemName::None;
    ItemName requireItem03 = ItemName::None;
    ItemName requireItem04 = ItemName::None;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAfterSceneLoadedEvent();

    platform::Ref<platform::SpriteRenderer> spriteRenderer;
    platform::Ref<platform::BoxCollider2D> coll;
};
