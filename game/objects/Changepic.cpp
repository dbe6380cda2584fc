#include "game/objects/Changepic.h"

#include <array>
#include <string>
#include <utility>

#include "game/core/EventHandler.h"
#include "game/objects/OpenedLook.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"

void Changepic::Describe(platform::TypeBuilder<Changepic>& t) {
    t.Base<Interactive>();
    t.Field("Sprite1", &Changepic::Sprite1);
    t.Field("Sprite2", &Changepic::Sprite2);
    t.Field("Sprite3", &Changepic::Sprite3);
    t.Field("Sprite4", &Changepic::Sprite4);
    t.Field("Spriteright", &Changepic::Spriteright);
    t.Field("requireItem01", &Changepic::requireItem01);
    t.Field("requireItem02", &Changepic::requireItem02);
    t.Field("requireItem03", &Changepic::requireItem03);
    t.Field("requireItem04", &Changepic::requireItem04);
}

void Changepic::Awake() {
    spriteRenderer = GetComponent<platform::SpriteRenderer>();
    coll = GetComponent<platform::BoxCollider2D>();
    currentSprite = spriteRenderer ? spriteRenderer->sprite : nullptr;
}

void Changepic::OnEnable() {
    EventHandler::AfterSceneLoadedEvent.Subscribe(this, &Changepic::OnAfterSceneLoadedEvent);
}

void Changepic::OnDisable() {
    EventHandler::AfterSceneLoadedEvent.Unsubscribe(this, &Changepic::OnAfterSceneLoadedEvent);
}

void Changepic::CheckItem(ItemName itemName) {
    const std::array<std::pair<ItemName, const platform::SpriteRef*>, 4> accepted = {{
        {requireItem01, &Sprite1},
        {requireItem02, &Sprite2},
        {requireItem03, &Sprite3},
        {requireItem04, &Sprite4},
    }};
    // Each of the four is tested on its own: a repeated item runs twice, the later picture stays.
    int matches = 0;
    for (const auto& [item, sprite] : accepted) {
        if (itemName != item) continue;
        ++matches;
        currentSprite = *sprite;
        openedlook::ShowSprite(spriteRenderer.Get(), currentSprite);
        platform::Log::Write(std::string(platform::EnumName(itemName)));
        platform::Log::Write(currentSprite ? currentSprite->path : std::string("(no sprite)"));
        openedlook::DisableCollider(coll.Get());
        if (currentSprite && currentSprite == Spriteright) {
            openedlook::SetFirstChildActive(Object(), true);
            isDone = true;
            platform::Log::Write("花对了");
        }
    }
    // Reported once the new state is set: the use saves the game at once, and
    // that save must already hold this object as done. The inventory takes
    // the item on the first report only.
    for (int i = 0; i < matches; ++i) EventHandler::CallItemUsedEvent(itemName);
}

void Changepic::OnAfterSceneLoadedEvent() {
    if (!isDone) {
        openedlook::SetFirstChildActive(Object(), false);
        return;
    }
    openedlook::DisableCollider(coll.Get());
    currentSprite = Spriteright;
    openedlook::ShowSprite(spriteRenderer.Get(), currentSprite);
}
