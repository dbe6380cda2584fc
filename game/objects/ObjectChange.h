#pragma once

#include <memory>

#include "game/objects/Interactive.h"
#include "platform/BoxCollider2D.h"
#include "platform/CallbackList.h"
#include "platform/SpriteRenderer.h"

class GameRealKey_SQ;

// An object that opens with its item: it shows its open picture, reveals its
// first child and stops taking taps; after every load of its scene while done
// it reports its game as passed and raises `onfinish`.
class ObjectChange : public Interactive {
public:
    static void Describe(platform::TypeBuilder<ObjectChange>& t);

    platform::SpriteRef openSprite;
    platform::CallbackList onfinish;
    // Names the game the open object passes. Without it the object opens the
    // same way and passes no game (the scene loader warns).
    std::shared_ptr<const GameRealKey_SQ> gameData;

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
