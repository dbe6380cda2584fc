#include "game/comfort/WrongTry.h"

#include <algorithm>

#include "game/audio/SoundManager.h"
#include "game/comfort/TapUse.h"
#include "game/comfort/Tappables.h"
#include "game/core/EventHandler.h"
#include "game/core/StoryScenes.h"
#include "game/flow/TransitionManager.h"
#include "game/inventory/CursorManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/objects/Interactive.h"
#include "platform/core/Scene.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/Camera.h"

void NearMiss::Describe(platform::TypeBuilder<NearMiss>& t) {
    t.Field("items", &NearMiss::items);
    t.Field("wants", &NearMiss::wants);
    t.Field("line", &NearMiss::line);
}

void WrongTryLines::Describe(platform::TypeBuilder<WrongTryLines>& t) {
    t.Field("nearMisses", &WrongTryLines::nearMisses);
    t.Field("wrongItem", &WrongTryLines::wrongItem);
    t.Field("locked", &WrongTryLines::locked);
    t.Field("sound", &WrongTryLines::sound);
    t.Field("volume", &WrongTryLines::volume);
}

const NearMiss* WrongTryLines::NearMissFor(ItemName item, ItemName wanted) const {
    auto has = [](const std::vector<ItemName>& list, ItemName name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    for (const NearMiss& miss : nearMisses)
        if (has(miss.items, item) && has(miss.wants, wanted)) return &miss;
    return nullptr;
}

void WrongTry::Describe(platform::TypeBuilder<WrongTry>& t) {
    t.Field("lines", &WrongTry::lines);
    t.Field("remark", &WrongTry::remark);
    t.Field("remarkText", &WrongTry::remarkText);
    t.Field("showSeconds", &WrongTry::showSeconds);
}

void WrongTry::OnEnable() {
    EventHandler::ItemUsedEvent.Subscribe(this, &WrongTry::OnItemUsedEvent);
}

void WrongTry::OnDisable() {
    EventHandler::ItemUsedEvent.Unsubscribe(this, &WrongTry::OnItemUsedEvent);
}

void WrongTry::OnItemUsedEvent(ItemName) {
    used = true;
}

namespace {

std::size_t HeldCount() {
    InventoryManager* inventory = InventoryManager::Instance();
    return inventory ? inventory->ItemList().size() : 0;
}

}  // namespace

void WrongTry::Update() {
    platform::Engine& engine = GetEngine();
    if (remark && remark->ActiveSelf()) {
        shownLeft -= engine.DeltaTime();
        if (shownLeft <= 0) remark->SetActive(false);
    }
    if (pending) {
        pending = false;
        Interactive* object = pressed ? pressed->GetComponent<Interactive>() : nullptr;
        TransitionManager* transitions = TransitionManager::Instance();
        const bool nothingHappened = object && pressed->ActiveInHierarchy() && !used &&
                                     object->isDone == wasDone && HeldCount() == itemsBefore &&
                                     !(transitions && transitions->IsTransitionRunning());
        if (nothingHappened && lines) {
            const NearMiss* miss =
                heldItem ? lines->NearMissFor(held, object->requireItem) : nullptr;
            if (miss) {
                std::size_t once = 0;
                Say({miss->line}, once);
            } else if (heldItem) {
                Say(lines->wrongItem, nextWrong);
            } else if (!wasDone && object->requireItem != ItemName::None) {
                Say(lines->locked, nextLocked);
            }
        }
    }
    platform::Scene* room = engine.ActiveScene();
    if (!engine.GetInput().PointerWentDown() || tapuse::Taken(engine.GetInput()) || !room ||
        !StoryScenes::IsStoryScene(engine, room->Name()) || engine.Ui().IsPointerOverUi())
        return;
    platform::BoxCollider2D* top = platform::Physics2D::OverlapPoint(
        platform::Camera::ScreenToWorld(engine.GetInput().PointerScreenPosition()));
    if (!top || !tappables::IsTappable(*top) || top->Object().Tag() != "Interactive") return;
    auto* object = top->Object().GetComponent<Interactive>();
    if (!object) return;
    auto cursors = engine.FindAll<CursorManager>();
    pressed = &top->Object();
    pending = true;
    used = false;
    wasDone = object->isDone;
    heldItem = !cursors.empty() && cursors.front()->HoldItem();
    held = heldItem ? cursors.front()->CurrentItem() : ItemName::None;
    itemsBefore = HeldCount();
}

void WrongTry::Say(const std::vector<std::string>& choices, std::size_t& next) {
    if (choices.empty()) return;
    said = choices[next % choices.size()];
    ++next;
    if (remarkText) remarkText->SetText(said);
    if (remark) remark->SetActive(true);
    shownLeft = showSeconds;
    if (SoundManager* sound = SoundManager::instance.Get(); sound && !lines->sound.empty())
        sound->PlaySound(lines->sound, lines->volume);
}
