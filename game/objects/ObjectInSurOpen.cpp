#include "game/objects/ObjectInSurOpen.h"

#include "game/core/EventHandler.h"
#include "game/objects/OpenedLook.h"
#include "platform/TypeBuilder.h"

void ObjectInSurOpen::Describe(platform::TypeBuilder<ObjectInSurOpen>& t) {
    t.Base<Interactive>();
    t.Field("openSprite", &ObjectInSurOpen::openSprite);
    t.Field("onfinish", &ObjectInSurOpen::onfinish);
}

void ObjectInSurOpen::Awake() {
    spriteRenderer = GetComponent<platform::SpriteRenderer>();
    coll = GetComponent<platform::BoxCollider2D>();
}

void ObjectInSurOpen::OnEnable() {
    EventHandler::AfterSceneLoadedEvent.Subscribe(this, &ObjectInSurOpen::OnAfterSceneLoadedEvent);
}

void ObjectInSurOpen::OnDisable() {
    EventHandler::AfterSceneLoadedEvent.Unsubscribe(this, &ObjectInSurOpen::OnAfterSceneLoadedEvent);
}

void ObjectInSurOpen::OnClickedAction() {
    openedlook::ShowSprite(spriteRenderer.Get(), openSprite);
    openedlook::SetFirstChildActive(Object(), true);
    openedlook::DisableCollider(coll.Get());
}

void ObjectInSurOpen::OnAfterSceneLoadedEvent() {
    // ObjectManager has put `isDone` back before this runs (it subscribed first).
    if (!isDone) {
        openedlook::SetFirstChildActive(Object(), false);
        return;
    }
    openedlook::ShowSprite(spriteRenderer.Get(), openSprite);
    openedlook::DisableCollider(coll.Get());
    onfinish.Invoke();
}
