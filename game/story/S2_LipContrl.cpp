/*
 * A tap runs checklip, which needs l1 to l4 all on before it fires the animation, swaps the
 * bottles and sets isDone. After a scene load the handler rebuilds the view from isDone alone: not
 * done shows bottle01, done shows neither bottle and disables the collider. The handler is
 * subscribed only while the component is enabled.
 */
#include "game/story/S2_LipContrl.h"

#include <algorithm>

#include "game/core/EventHandler.h"
#include "game/story/SceneScript.h"
#include "platform/data/TypeBuilder.h"

void S2_LipContrl::Describe(platform::TypeBuilder<S2_LipContrl>& t) {
    t.Base<Interactive>();
    t.Field("l1", &S2_LipContrl::l1);
    t.Field("l2", &S2_LipContrl::l2);
    t.Field("l3", &S2_LipContrl::l3);
    t.Field("l4", &S2_LipContrl::l4);
    t.Field("bottle01", &S2_LipContrl::bottle01);
    t.Field("bottle02", &S2_LipContrl::bottle02);
    t.Field("roa", &S2_LipContrl::roa);
    t.Field("itemData", &S2_LipContrl::itemData);
    t.Field("itemList", &S2_LipContrl::itemList);
    t.Method("checklip", &S2_LipContrl::checklip);
    t.Check([](const S2_LipContrl& s, platform::LoadContext& ctx) {
        scenescript::Require(ctx, "l1", bool(s.l1));
        scenescript::Require(ctx, "l2", bool(s.l2));
        scenescript::Require(ctx, "l3", bool(s.l3));
        scenescript::Require(ctx, "l4", bool(s.l4));
        if (!s.GetComponent<platform::BoxCollider2D>())
            ctx.Fail("needs a BoxCollider2D on its own object");
    });
}

void S2_LipContrl::Awake() {
    scenescript::Show(bottle02, false);
    // Kept for OnItemUsedEvent, which switches this collider off.
    col = GetComponent<platform::BoxCollider2D>();
}

void S2_LipContrl::OnEnable() {
    EventHandler::AfterSceneLoadedEvent.Subscribe(this, &S2_LipContrl::OnAfterSceneLoadedEvent);
}

void S2_LipContrl::OnDisable() {
    // Must name the same object and method as the subscription in OnEnable, or the handler would
    // stay registered.
    EventHandler::AfterSceneLoadedEvent.Unsubscribe(this, &S2_LipContrl::OnAfterSceneLoadedEvent);
}

void S2_LipContrl::EmptyClicked() {
    checklip();
}

void S2_LipContrl::checklip() {
    // One missing piece is enough to stop: with l1 to l3 on and l4 off, neither the bottles nor
    // isDone change.
    if (!scenescript::IsOn(l1) || !scenescript::IsOn(l2) || !scenescript::IsOn(l3) ||
        !scenescript::IsOn(l4))
        return;
    if (platform::Animator* animator = roa.Get()) animator->SetTrigger("roa");
    scenescript::Show(bottle01, false);
    scenescript::Show(bottle02, true);
    isDone = true;
}

void S2_LipContrl::OnAfterSceneLoadedEvent() {
    // ObjectManager subscribed first and has put `isDone` back.
    if (!isDone) {
        scenescript::Show(bottle02, false);
        scenescript::Show(bottle01, true);
        return;
    }
    scenescript::Show(bottle01, false);
    scenescript::Show(bottle02, true);
    // Hides the bottle02 just shown, so the net result of this branch is no bottle at all.
    OnItemUsedEvent(ItemName::shaoping);
}

// The parameter is unnamed because the item plays no part: whichever one is passed, the result is
// the same.
void S2_LipContrl::OnItemUsedEvent(ItemName) {
    scenescript::Show(bottle02, false);
    if (platform::BoxCollider2D* collider = col.Get()) collider->enabled = false;
}

int S2_LipContrl::GetItemIndex(ItemName itemName) const {
    // Finds the first match, so a duplicate gives its lowest position; in a list of three, the
    // third item gives 2 and an absent one -1.
    auto it = std::find(itemList.begin(), itemList.end(), itemName);
    return it == itemList.end() ? -1 : static_cast<int>(it - itemList.begin());
}
