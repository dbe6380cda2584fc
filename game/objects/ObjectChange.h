#pragma once

#include <memory>

#include "game/objects/OpeningObject.h"

class GameRealKey_SQ;

// An object that opens with its item and, from then on, reports its game as
// passed after every load of its scene.
class ObjectChange : public OpeningObject {
public:
    static void Describe(platform::TypeBuilder<ObjectChange>& t);

    // Names the game the open object passes. Without it the object opens the
    // same way and passes no game (the scene loader warns).
    std::shared_ptr<const GameRealKey_SQ> gameData;

protected:
    void OnOpenAfterLoad() override;
};
