/* The floor the game is measured against: bare SDL2 showing one full-screen
   1280x720 picture (the game's menu) and presenting it, FRAMES times. Built
   as it is, it reads a BMP with SDL alone; with FLOOR_PNG it also links
   SDL2_image and SDL2_ttf, starts both, and decodes a PNG.
   Under callgrind (--collect-atstart=no) only the second frame is collected. */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <valgrind/callgrind.h>
#ifdef FLOOR_PNG
#include <SDL_image.h>
#include <SDL_ttf.h>
#endif

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const int frames = argc > 2 ? atoi(argv[2]) : 1;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
#ifdef FLOOR_PNG
    if (IMG_Init(IMG_INIT_PNG) != IMG_INIT_PNG || TTF_Init() != 0) return 1;
#endif
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : NULL;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
#ifdef FLOOR_PNG
    SDL_Surface* picture = IMG_Load(argv[1]);
#else
    SDL_Surface* picture = SDL_LoadBMP(argv[1]);
#endif
    SDL_Texture* texture = picture ? SDL_CreateTextureFromSurface(renderer, picture) : NULL;
    if (!texture) return 1;
    SDL_FreeSurface(picture);
    for (int frame = 1; frame <= frames; ++frame) {
        if (frame == 2) CALLGRIND_TOGGLE_COLLECT;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, NULL, NULL);
        SDL_RenderPresent(renderer);
        if (frame == 2) CALLGRIND_TOGGLE_COLLECT;
        if (frame == 1) fprintf(stderr, "first frame shown\n");
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
#ifdef FLOOR_PNG
    TTF_Quit();
    IMG_Quit();
#endif
    SDL_Quit();
    return 0;
}
