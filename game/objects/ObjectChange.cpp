#include "game/objects/ObjectChange.h"

#include "game/core/EventHandler.h"
#include "game/objects/OpenedLook.h"
#include "game/puzzles/GameRealKey_SQ.h"
#include "platform/TypeBuilder.h"

void ObjectChange::Describe(platform::TypeBuilder<ObjectChange>& t) {
    t.Base<Interactive>();
    t.Field("openSprite", &ObjectChange::openSprite);
    t.Field("onfinish", &ObjectChange::onfinish);
    t.Field("gameData", &ObjectChange::gameData);
    t.Check([](const ObjectChange& o, platform::LoadContext& ctx) {
        if (!o.gameData) ctx.Warn("no gameData: it opens, but passes no game");
    });
}

void ObjectChange::Awake() {
    spriteRenderer = GetComponent<platform::SpriteRenderer>();
    coll = GetComponent<platform::BoxCollider2D>();
}

void ObjectChange::OnEnable() {
    EventHandler::AfterSceneLoadedEvent.Subscribe(this, &ObjectChange::OnAfterSceneLoadedEvent);
}

void ObjectChange::OnDisable() {
    EventHandler::AfterSceneLoadedEvent.Unsubscribe(this, &ObjectChange::OnAfterSceneLoadedEvent);
}

void ObjectChange::OnClickedAction() {
    openedlook::ShowSprite(spriteRenderer.Get(), openSprite);
    openedlook::SetFirstChildActive(Object(), true);
    openedlook::DisableCollider(coll.Get());
}

void ObjectChange::OnAfterSceneLoadedEvent() {
    // ObjectManager has put `isDone` back before this runs (it subscribed first).
    if (!isDone) {
        openedlook::SetFirstChildActive(Object(), false);
        return;
    }
    openedlook::ShowSprite(spriteRenderer.Get(), openSprite);
    openedlook::DisableCollider(coll.Get());
    if (gameData) EventHandler::CallGamePassEvent(gameData->gameName);
    onfinish.Invoke();
}
