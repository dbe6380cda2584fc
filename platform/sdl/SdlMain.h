#pragma once

// Included by the file that defines main(): on Android SDL renames it to
// SDL_main and calls it from its Java activity.
#include <SDL_main.h>
