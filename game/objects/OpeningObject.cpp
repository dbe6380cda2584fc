/*
 * Shows an object as opened on two paths: when it is clicked, and again after a scene load that
 * finds isDone set. Both paths swap the sprite and switch off the collider, but only the load path
 * raises onfinish, so its callbacks must suit being run on every return to the scene.
 */
#include "game/objects/OpeningObject.h"

#include "game/core/EventHandler.h"
#include "game/objects/OpenedLook.h"
#include "platform/data/TypeBuilder.h"

void OpeningObject::Describe(platform::TypeBuilder<OpeningObject>& t) {
    t.Base<Interactive>();
    t.Field("openSprite", &OpeningObject::openSprite);
    t.Field("onfinish", &OpeningObject::onfinish);
}

void OpeningObject::Awake() {
    spriteRenderer = GetComponent<platform::SpriteRenderer>();
    coll = GetComponent<platform::BoxCollider2D>();
}

void OpeningObject::OnEnable() {
    EventHandler::AfterSceneLoadedEvent.Subscribe(this, &OpeningObject::OnAfterSceneLoadedEvent);
}

void OpeningObject::OnDisable() {
    EventHandler::AfterSceneLoadedEvent.Unsubscribe(this, &OpeningObject::OnAfterSceneLoadedEvent);
}

void OpeningObject::OnClickedAction() {
    openedlook::ShowSprite(spriteRenderer.Get(), openSprite);
    openedlook::SetFirstChildActive(Object(), true);
    openedlook::DisableCollider(coll.Get());
}

void OpeningObject::OnAfterSceneLoadedEvent() {
    // ObjectManager has put `isDone` back before this runs (it subscribed first).
    if (!isDone) {
        // A closed object may have its first child active in the scene data, so it is hidden here
        // until a click reveals it.
        openedlook::SetFirstChildActive(Object(), false);
        return;
    }
    // The first child stays as the scene data made it.
    openedlook::ShowSprite(spriteRenderer.Get(), openSprite);
    openedlook::DisableCollider(coll.Get());
    // The hook runs before onfinish, so the callbacks find the subclass's own changes already
    // made.
    OnOpenAfterLoad();
    onfinish.Invoke();
}
