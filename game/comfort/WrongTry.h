#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/inventory/ItemName.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/Text.h"

// A try that is close: one of `items` on an object that wants one of `wants`
// (the grey piece on a board slot). Its line says what is missing.
struct NearMiss {
    static void Describe(platform::TypeBuilder<NearMiss>& t);
    std::vector<ItemName> items;
    std::vector<ItemName> wants;
    std::string line;
};

// 林夏's lines for a try that does nothing (data/WrongTryLines.json).
class WrongTryLines : public platform::DataAsset {
public:
    static void Describe(platform::TypeBuilder<WrongTryLines>& t);
    // The line for `item` used on an object that wants `wanted`, when the try is close.
    const NearMiss* NearMissFor(ItemName item, ItemName wanted) const;
    std::vector<NearMiss> nearMisses;    // said in place of wrongItem
    std::vector<std::string> wrongItem;  // an item used where it does not belong
    std::vector<std::string> locked;     // an object that wants an item, tapped empty-handed
    std::string sound;
    float volume = 0.5f;
};

// Says so when a tap on an object did nothing: watches the press before the
// tap acts (it sits above CursorManager in the persistent scene) and, in the
// next frame, when the object is unchanged, no item was used and nothing was
// picked up, shows one of 林夏's lines with a soft sound.
class WrongTry : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<WrongTry>& t);

    std::shared_ptr<const WrongTryLines> lines;
    platform::Ref<platform::SceneObject> remark;  // authored hidden
    platform::Ref<platform::Text> remarkText;
    float showSeconds = 2.5f;

    const std::string& Said() const { return said; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnItemUsedEvent(ItemName item);
    void Say(const std::vector<std::string>& choices, std::size_t& next);

    platform::Ref<platform::SceneObject> pressed;
    bool pending = false;
    bool heldItem = false;
    ItemName held = ItemName::None;
    bool wasDone = false;
    bool used = false;
    std::size_t itemsBefore = 0;
    std::size_t nextWrong = 0;
    std::size_t nextLocked = 0;
    double shownLeft = 0;
    std::string said;
};
