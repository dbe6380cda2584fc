#pragma once

#include "game/objects/OpeningObject.h"

// An object that opens with its item, like ObjectChange, without passing a game.
class ObjectInSurOpen : public OpeningObject {
public:
    static void Describe(platform::TypeBuilder<ObjectInSurOpen>& t);
};
