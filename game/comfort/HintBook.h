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

// One step of a room: it is behind the player once any of its done facts
// holds (an item held, an object done, a game passed), and open, something the
// player can do now, while every one of its open facts holds (none: always).
// Up to three hints, each more direct. `names` lists the objects the hints
// speak of as still to do: none of them may be done while the step is shown.
struct HintStep {
    static void Describe(platform::TypeBuilder<HintStep>& t);
    std::vector<ItemName> doneIfHeld;
    std::vector<std::string> doneIfDone;
    std::vector<std::string> doneIfPassed;
    std::vector<std::string> hints;
    std::vector<ItemName> openIfHeld;
    std::vector<std::string> openIfDone;
    std::vector<std::string> openIfPassed;
    std::vector<std::string> names;

    bool Done(const HintProgress& progress) const;
    bool Open(const HintProgress& progress) const;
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

    // The first step of `scene` that is open and not yet behind the player;
    // when none is open, the first not behind; nullptr when there are no
    // steps for the room or all are done. `index` gets its place in the room.
    const HintStep* CurrentStep(std::string_view scene, const HintProgress& progress,
                                int* index = nullptr) const;

    std::vector<RoomHints> rooms;
};
