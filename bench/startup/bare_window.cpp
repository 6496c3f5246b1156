// The bare program startup_bench measures the game against: SDL2 alone opens
// the game's window (the same flags, size and frame buffer), presents one
// cleared frame and says so with the game's first-frame line. It links
// nothing but SDL2, so it pays for no library of the game's.
#include <SDL.h>

#include <cstdio>

#include "platform/render/Renderer.h"
#include "platform/render/StencilMask.h"

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, engine::StencilMask::kMaxDepth);
    SDL_Window* window =
        SDL_CreateWindow("Car Wash", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1920, 1080,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 120, 200, 240, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::fprintf(stderr, "%s\n", engine::Renderer::kFirstFrameLine);
    SDL_Quit();
    return 0;
}
