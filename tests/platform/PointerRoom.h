/*
 * Builds one scene for pointer tests and records which of its objects were pressed, clicked,
 * entered or left. SetUp starts the game, registers the two recording components and then loads
 * the room, in that order, because the room text names those types. The components append to one
 * shared list, which a test reads after moving or pressing the pointer. One frame is run before
 * the test body begins.
 */
#pragma once

// A room for the pointer, collider and drawing tests: two overlapping sprites
// with colliders, a collider beside a disabled one, and a canvas with a button
// and a half-transparent panel in a group that lets the pointer through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/PointerHandlers.h"
#include "tests/platform/TestSupport.h"

namespace testsupport {

// What the room's handlers were told, in order: "down Front", "click Button".
inline std::vector<std::string> hits;

class Touchable : public platform::Component, public platform::ColliderPointerHandler {
public:
    void OnColliderPointerDown() override { hits.push_back("down " + Object().Name()); }
};

class Hoverable : public platform::Component, public platform::UiPointerHandler {
public:
    void OnPointerClick() override { hits.push_back("click " + Object().Name()); }
    void OnPointerEnter() override { hits.push_back("enter " + Object().Name()); }
    void OnPointerExit() override { hits.push_back("exit " + Object().Name()); }
};

class PointerRoom : public ::testing::Test, public Fixture {
protected:
    void SetUp() override {
        // The list is shared by the whole test program, so entries from an earlier test would
        // otherwise remain.
        hits.clear();
        assets.Write("images/a.svg", R"(<svg width="10" height="10"/>)");
        Start();
        REGISTER_TYPE(GetEngine().Types(), Touchable);
        REGISTER_TYPE(GetEngine().Types(), Hoverable);
        // Back and Front share a position, so a press there falls in both colliders, with
        // sortingOrder 0 against 5 to tell them apart. Panel covers the full 1920 by 1080 screen,
        // Button included; its opaque black times the group's alpha of 0.5 gives the half
        // transparency.
        assets.Write("scenes/Room.scene.json", R"({ "objects": [
          { "name": "Back", "position": [500, 500], "components": [
              { "type": "SpriteRenderer", "sprite": "images/a.svg", "sortingOrder": 0 },
              { "type": "BoxCollider2D", "size": [400, 400] }, { "type": "Touchable" } ] },
          { "name": "Front", "position": [500, 500], "components": [
              { "type": "SpriteRenderer", "sprite": "images/a.svg", "sortingOrder": 5 },
              { "type": "BoxCollider2D", "size": [100, 100] }, { "type": "Touchable" } ] },
          { "name": "Later", "position": [800, 500], "components": [
              { "type": "BoxCollider2D", "size": [100, 100] }, { "type": "Touchable" } ] },
          { "name": "Earlier", "position": [800, 500], "components": [
              { "type": "BoxCollider2D", "size": [100, 100], "enabled": false } ] },
          { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
              { "name": "Button", "position": [100, 100], "components": [
                  { "type": "UiRect", "size": [100, 50] }, { "type": "Hoverable" },
                  { "type": "Image", "color": [1, 1, 1, 0.5] } ] },
              { "name": "Group", "components": [ { "type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false } ],
                "children": [ { "name": "Panel", "position": [960, 540], "components": [
                    { "type": "UiRect", "size": [1920, 1080] }, { "type": "Image", "color": [0, 0, 0, 1] } ] } ] } ] } ] })");
        scene = GetEngine().LoadSceneNow("Room");
        ASSERT_NE(scene, nullptr);
        // Runs the Start hooks and a first update, so tests begin with a settled room.
        game->Step();
    }
    platform::Scene* scene = nullptr;
};

}  // namespace testsupport
