#include "game/comfort/ObjectLabels.h"

#include <string>

#include "game/inventory/Item.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeBuilder.h"

void ObjectLabel::Describe(platform::TypeBuilder<ObjectLabel>& t) {
    t.Field("object", &ObjectLabel::object);
    t.Field("name", &ObjectLabel::name);
}

void RoomLabels::Describe(platform::TypeBuilder<RoomLabels>& t) {
    // A room that has no scene file only warns: hints and labels are help, and
    // a missing room must not stop the persistent scene (and the game) loading.
    t.Field("scene", &RoomLabels::scene);
    t.Check([](const RoomLabels& room, platform::LoadContext& ctx) {
        if (!ctx.SceneExists(room.scene))
            ctx.Warn("scene \"" + room.scene + "\" names no scene; its entries are never shown");
    });
    t.Field("labels", &RoomLabels::labels);
}

void ObjectLabels::Describe(platform::TypeBuilder<ObjectLabels>& t) {
    t.Field("rooms", &ObjectLabels::rooms);
}

std::string_view ObjectLabels::NameOf(std::string_view scene, std::string_view object) const {
    for (const RoomLabels& room : rooms)
        if (room.scene == scene)
            for (const ObjectLabel& label : room.labels)
                if (label.object == object) return label.name;
    return {};
}

std::string ObjectLabels::LabelFor(const platform::SceneObject& object) const {
    if (const Item* item = object.GetComponent<Item>()) {
        std::string_view name = ItemDisplayName(item->itemName);
        if (!name.empty()) return std::string(name);
    }
    return std::string(NameOf(object.OwnerScene().Name(), object.Name()));
}
