#pragma once
// The floor for start-up: what any SDL2 game with text and sound does before its first
// frame (opens the game's window, starts SDL2_ttf and SDL2_mixer, draws one line of text
// and shows it). `shown`, if given, runs once the frame is on screen, before the teardown.
// The frame benchmark's anchor program and the drawing benchmark both measure it.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

inline int blankWindowFirstFrame(const char* fontPath, void (*shown)()) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (TTF_Init() != 0) return 1;
    Mix_Init(MIX_INIT_OGG);
    Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024); // no device under Xvfb: carries on, as the game does
    SDL_Window* window = SDL_CreateWindow("Tessavel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 518, 921,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return 1;
    TTF_Font* font = fontPath ? TTF_OpenFont(fontPath, 36) : nullptr;
    SDL_SetRenderDrawColor(renderer, 24, 26, 32, 255);
    SDL_RenderClear(renderer);
    if (font) {
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Tessavel", SDL_Color{255, 255, 255, 255});
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
        SDL_Rect at{20, 20, text->w, text->h};
        SDL_RenderCopy(renderer, texture, nullptr, &at);
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(text);
        TTF_CloseFont(font);
    }
    SDL_RenderPresent(renderer);
    if (shown) shown();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    Mix_CloseAudio();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
