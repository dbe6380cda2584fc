#pragma once

#include "platform/data/TypeRegistry.h"

// Settings, labels, hotspots, hints and the other helps for the player.
void RegisterComfortTypes(platform::TypeRegistry& types);
