/*
 * Works out which hint step a room is at, by testing step data against a snapshot of the player's
 * progress. HintProgress::Of gathers the snapshot from the running engine, Done and Open test one
 * step's lists against it, and CurrentStep uses both to choose a step. The Describe functions bind
 * the data fields and check them at load, and code that indexes a step's hints relies on those
 * checks. A snapshot doesn't follow the game, so take a new one for each question.
 */
#include "game/comfort/HintBook.h"

#include <algorithm>
#include <string>

#include "game/flow/GameManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/objects/Interactive.h"
#include "game/objects/ObjectManager.h"
#include "platform/core/Scene.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"

HintProgress HintProgress::Of(platform::Engine& engine) {
    HintProgress p;
    // With no inventory instance, held stays empty, so no item fact holds.
    if (InventoryManager* inventory = InventoryManager::Instance())
        p.held.insert(inventory->ItemList().begin(), inventory->ItemList().end());
    // The loops only add names. One true state is enough, and a false one for the same name
    // elsewhere doesn't take it out again.
    for (ObjectManager* objects : engine.FindAll<ObjectManager>())
        for (const auto& [name, isDone] : objects->InteractiveStates())
            if (isDone) p.done.insert(name);
    // The room on screen has not handed its states to the record yet.
    platform::Scene* room = engine.ActiveScene();
    // The search isn't limited to the room, so the owner scene is compared to keep objects of
    // other loaded scenes out. With no active scene nothing is added here.
    for (Interactive* object : engine.FindAll<Interactive>())
        if (object->isDone && room && &object->Object().OwnerScene() == room)
            p.done.insert(object->Object().Name());
    for (GameManager* games : engine.FindAll<GameManager>())
        for (const auto& [name, isPassed] : games->MiniGameStates())
            if (isPassed) p.passed.insert(name);
    return p;
}

void HintStep::Describe(platform::TypeBuilder<HintStep>& t) {
    t.Field("doneIfHeld", &HintStep::doneIfHeld);
    t.Field("doneIfDone", &HintStep::doneIfDone);
    t.Field("doneIfPassed", &HintStep::doneIfPassed);
    t.Field("openIfHeld", &HintStep::openIfHeld);
    t.Field("openIfDone", &HintStep::openIfDone);
    t.Field("openIfPassed", &HintStep::openIfPassed);
    t.Field("names", &HintStep::names);
    t.Field("hints", &HintStep::hints);
}

bool HintStep::Done(const HintProgress& progress) const {
    // The iterator forms: the browser build's standard library has no std::ranges::any_of.
    auto any = [](const auto& list, auto holds) {
        return std::any_of(list.begin(), list.end(), holds);
    };
    // A single fact from any of the three lists ends the step. An empty list gives false, so a
    // step with no done facts at all is never done.
    return any(doneIfHeld, [&](ItemName i) { return progress.held.contains(i); }) ||
           any(doneIfDone, [&](const std::string& o) { return progress.done.contains(o); }) ||
           any(doneIfPassed, [&](const std::string& g) { return progress.passed.contains(g); });
}

bool HintStep::Open(const HintProgress& progress) const {
    auto all = [](const auto& list, auto holds) {
        return std::all_of(list.begin(), list.end(), holds);
    };
    // Here an empty list gives true, the reverse of Done. With two items in openIfHeld and one of
    // them held, the step stays closed.
    return all(openIfHeld, [&](ItemName i) { return progress.held.contains(i); }) &&
           all(openIfDone, [&](const std::string& o) { return progress.done.contains(o); }) &&
           all(openIfPassed, [&](const std::string& g) { return progress.passed.contains(g); });
}

void RoomHints::Describe(platform::TypeBuilder<RoomHints>& t) {
    // A room that has no scene file only warns: hints and labels are help, and
    // a missing room must not stop the persistent scene (and the game) loading.
    t.Field("scene", &RoomHints::scene);
    t.Check([](const RoomHints& room, platform::LoadContext& ctx) {
        if (!ctx.SceneExists(room.scene))
            ctx.Warn("scene \"" + room.scene + "\" names no scene; its entries are never shown");
    });
    t.Field("steps", &RoomHints::steps);
}

void HintBook::Describe(platform::TypeBuilder<HintBook>& t) {
    t.Field("rooms", &HintBook::rooms);
    t.Check([](const HintBook& book, platform::LoadContext& ctx) {
        for (const RoomHints& room : book.rooms)
            for (std::size_t i = 0; i < room.steps.size(); ++i) {
                // Messages count steps from 1, while CurrentStep reports an index from 0.
                const HintStep& step = room.steps[i];
                const std::string where = room.scene + " step " + std::to_string(i + 1);
                // HintButton reads the first line of a step without testing for an empty list, so
                // this lower limit must stay.
                if (step.hints.empty() || step.hints.size() > 3)
                    ctx.Fail(where + ": hints must hold one to three lines");
                // Such a step could hold back the ones after it for good, since CurrentStep would
                // keep finding it not done. The last step has none after it, so it may stay as a
                // standing hint.
                if (step.doneIfHeld.empty() && step.doneIfDone.empty() &&
                    step.doneIfPassed.empty() && i + 1 < room.steps.size())
                    ctx.Fail(where + ": a step with no doneIf fact never ends");
            }
    });
}

const HintStep* HintBook::CurrentStep(std::string_view scene, const HintProgress& progress,
                                      int* index) const {
    // Two passes over the steps: with step 0 done, step 1 closed and step 2 open, the first pass
    // returns step 2. If step 2 were closed too, the second pass would return step 1.
    for (const RoomHints& room : rooms) {
        if (room.scene != scene) continue;
        // What the player can do now first; else the next step in play order.
        for (bool mustBeOpen : {true, false})
            for (std::size_t i = 0; i < room.steps.size(); ++i)
                if (!room.steps[i].Done(progress) &&
                    (!mustBeOpen || room.steps[i].Open(progress))) {
                    // Written only when a step is found; on nullptr the caller's value is left as
                    // it was.
                    if (index) *index = static_cast<int>(i);
                    // The pointer leads into rooms, so it holds only while the book lives and its
                    // lists are unchanged.
                    return &room.steps[i];
                }
    }
    return nullptr;
}
