#include "game/inventory/CursorManager.h"

#include "game/audio/SoundManager.h"
#include "game/comfort/TapUse.h"
#include "game/core/EventHandler.h"
#include "game/core/Globals.h"
#include "game/core/StoryScenes.h"
#include "game/flow/Teleport.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemDetails.h"
#include "game/objects/Interactive.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/Camera.h"

void CursorManager::Describe(platform::TypeBuilder<CursorManager>& t) {
    t.Field("hand", &CursorManager::hand);
    t.Field("heldItemImage", &CursorManager::heldItemImage);
    t.Check([](const CursorManager& m, platform::LoadContext& ctx) {
        if (!m.hand) return;
        // The hand sits under the pointer: if it took the pointer, every tap would be a UI tap.
        if (m.hand->raycastTarget)
            ctx.Warn("the hand takes the pointer: set its raycastTarget to false");
        if (m.hand->Object().ActiveSelf()) ctx.Warn("the hand should start hidden");
    });
}

void CursorManager::OnEnable() {
    EventHandler::ItemSelectedEvent.Subscribe(this, &CursorManager::OnItemSelectedEvent);
    EventHandler::ItemUsedEvent.Subscribe(this, &CursorManager::OnItemUsedEvent);
}

void CursorManager::OnDisable() {
    EventHandler::ItemSelectedEvent.Unsubscribe(this, &CursorManager::OnItemSelectedEvent);
    EventHandler::ItemUsedEvent.Unsubscribe(this, &CursorManager::OnItemUsedEvent);
}

platform::Vector2 CursorManager::MouseWorldPos() const {
    return platform::Camera::ScreenToWorld(GetEngine().GetInput().PointerScreenPosition());
}

platform::BoxCollider2D* CursorManager::ObjectAtMousePosition() const {
    return platform::Physics2D::OverlapPoint(MouseWorldPos());
}

bool CursorManager::InteractWithUI() const {
    return GetEngine().Ui().IsPointerOverUi();
}

void CursorManager::Update() {
    platform::BoxCollider2D* collider = ObjectAtMousePosition();
    canClick = collider != nullptr;
    platform::Engine& engine = GetEngine();
    ShowHand();
    if (hand && hand->Object().ActiveInHierarchy())
        engine.Ui().PlaceAtScreenPosition(hand->Object(),
                                          engine.GetInput().PointerScreenPosition());
    // A press something else took (the first tap of 点按显示名称) is not a click.
    if (InteractWithUI() || !canClick || tapuse::Taken(engine.GetInput())) return;
    // Moving the hand changes no collider: the one found above is still the one under the pointer.
    if (engine.GetInput().PointerWentDown()) ClickAction(collider->Object());
}

void CursorManager::ClickAction(platform::SceneObject& clickObject) {
    const std::string& tag = clickObject.Tag();
    if (tag == "Teleport") {
        auto* teleport = clickObject.GetComponent<Teleport>();
        // The click sounds also when the exit has no Teleport or the transition is refused.
        SoundManager::PlaySound(Globals::sound_Click);
        if (teleport) teleport->TeleportToScene();
    } else if (tag == "Item") {
        // No click: the pick-up sound comes from the inventory.
        if (auto* item = clickObject.GetComponent<Item>()) item->ItemClicked();
    } else if (tag == "Interactive") {
        auto* interactive = clickObject.GetComponent<Interactive>();
        SoundManager::PlaySound(Globals::sound_Click);
        if (!interactive) return;
        if (holdItem)
            interactive->CheckItem(currentItem);
        else
            interactive->EmptyClicked();
    }
}

void CursorManager::ShowHand() {
    if (!hand) return;
    platform::Scene* activeScene = GetEngine().ActiveScene();
    const bool show =
        holdItem && activeScene && StoryScenes::IsStoryScene(GetEngine(), activeScene->Name());
    if (hand->Object().ActiveSelf() != show) hand->Object().SetActive(show);
}

void CursorManager::OnItemSelectedEvent(const ItemDetails* itemDetails, bool isSelected) {
    holdItem = isSelected;
    if (isSelected) {
        currentItem = itemDetails ? itemDetails->itemName : ItemName::None;
        if (heldItemImage) {
            heldItemImage->sprite = itemDetails ? itemDetails->itemSprite : nullptr;
            // Without a picture an image would draw a plain square.
            heldItemImage->Object().SetActive(heldItemImage->sprite != nullptr);
        }
    }
    ShowHand();
}

void CursorManager::OnItemUsedEvent(ItemName) {
    currentItem = ItemName::None;
    holdItem = false;
    ShowHand();
}
