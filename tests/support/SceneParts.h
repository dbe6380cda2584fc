#pragma once

// Pieces of scene files the game tests build their rooms from.
#include <string>

#include "game/inventory/ItemName.h"
#include "platform/core/Vector.h"
#include "platform/data/EnumTraits.h"

namespace testsupport {

inline std::string Name(ItemName item) {
    return std::string(platform::EnumName(item));
}

// A scene from the JSON of its objects, separated by commas.
inline std::string Scene(const std::string& objects) {
    return R"({ "objects": [ )" + objects + " ] }";
}

inline std::string Position(platform::Vector2 at) {
    return "[" + std::to_string(at.x) + ", " + std::to_string(at.y) + "]";
}

// A world item: tag "Item", a collider, a picture.
inline std::string WorldItem(const std::string& name, ItemName item, platform::Vector2 at,
                             bool active = true) {
    return R"({ "name": ")" + name + R"(", "tag": "Item", "active": )" +
           (active ? "true" : "false") + R"(, "position": )" + Position(at) + R"(, "components": [
        { "type": "SpriteRenderer", "sprite": "images/)" +
           name + R"(.svg", "sortingOrder": 2 },
        { "type": "BoxCollider2D", "size": [80, 80] },
        { "type": "Item", "itemName": ")" +
           Name(item) + R"(" } ] })";
}

// A scene exit to `to`.
inline std::string Exit(const std::string& name, const std::string& from, const std::string& to,
                        platform::Vector2 at) {
    return R"({ "name": ")" + name + R"(", "tag": "Teleport", "position": )" + Position(at) +
           R"(, "components": [
        { "type": "BoxCollider2D", "size": [100, 100] },
        { "type": "Teleport", "sceneFrom": ")" +
           from + R"(", "sceneToGO": ")" + to + R"(" } ] })";
}

// An object that `key` opens (closed.svg, then open.svg), its first child
// "Inside" the reveal; `done` is it open already.
inline std::string Drawer(const std::string& name = "Drawer", platform::Vector2 at = {800, 300},
                          ItemName key = ItemName::DrawKey, bool done = false) {
    return R"({ "name": ")" + name + R"(", "tag": "Interactive", "position": )" + Position(at) +
           R"(, "components": [
        { "type": "SpriteRenderer", "sprite": "images/closed.svg" },
        { "type": "BoxCollider2D", "size": [120, 120] },
        { "type": "ObjectInSurOpen", "requireItem": ")" +
           Name(key) + R"(", "isDone": )" + (done ? "true" : "false") + R"(,
          "openSprite": "images/open.svg" } ],
      "children": [ { "name": "Inside" } ] })";
}

}  // namespace testsupport
