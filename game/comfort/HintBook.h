#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/inventory/ItemName.h"
#include "platform/data/TypeRegistry.h"

namespace platform {
class Engine;
template <class T>
class TypeBuilder;
}  // namespace platform

// What the player has done, as hints see it. Reading it changes nothing.
struct HintProgress {
    std::set<ItemName> held;       // items in the inventory
    std::set<std::string> done;    // objects done, by object name
    std::set<std::string> passed;  // mini-games passed, by game name

    // From the inventory, the object record plus the live objects of the room, and the games.
    static HintProgress Of(platform::Engine& engine);
};

// One step of a room: it is behind the player once any of its facts holds
// (an item held, an object done, a game passed). Up to three hints, each more direct.
struct HintStep {
    static void Describe(platform::TypeBuilder<HintStep>& t);
    std::vector<ItemName> doneIfHeld;
    std::vector<std::string> doneIfDone;
    std::vector<std::string> doneIfPassed;
    std::vector<std::string> hints;

    bool Done(const HintProgress& progress) const;
};

struct RoomHints {
    static void Describe(platform::TypeBuilder<RoomHints>& t);
    std::string scene;
    std::vector<HintStep> steps;
};

// Every room's steps in play order (data/Hints.json).
class HintBook : public platform::DataAsset {
public:
    static void Describe(platform::TypeBuilder<HintBook>& t);

    // The first step of `scene` not yet behind the player, or nullptr (no
    // steps for the room, or all done). `index` gets its place in the room.
    const HintStep* CurrentStep(std::string_view scene, const HintProgress& progress,
                                int* index = nullptr) const;

    std::vector<RoomHints> rooms;
};
