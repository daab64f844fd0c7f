#pragma once
// The game's sprites: board cells, buttons, panels, praise pictures, badges, the two
// sprite sheets ("Level" and "Numbers") and the app icon. All are drawn with cairo in a
// flat mobile style (rounded corners, soft shading) at the size the 720 x 1280 logical
// screen shows them.

#include "tools/art/Cairo.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace tessavel::art {

// A single sprite written at "Resources/<name>.png".
struct SpriteRecipe {
    std::string name;  // "cell", "Buttons/play", ...
    int width;
    int height;
    std::function<void(cairo_t*, double width, double height)> draw;
    // Also written as "Resources/<name>@320.png", its shape kept and its longer side 320
    // pixels: what the game draws for the few frames until the full sprite is decoded (a
    // large picture drawn at start, behind everything).
    bool standIn = false;
};

const std::vector<SpriteRecipe>& spriteRecipes();
Surface renderSprite(const SpriteRecipe& recipe);

// A sprite sheet: `count` sprites of one size laid out in rows of `columns`, written as
// "Resources/<name>.png" with "Resources/<name>.sheet.json".
struct SheetRecipe {
    std::string name;  // "Level", "Numbers"
    int spriteWidth;
    int spriteHeight;
    int columns;
    int count;
    std::function<void(cairo_t*, int index, double width, double height)> draw;
};

// Pixel rectangle of one sprite in its atlas: x, y, width, height from the top-left.
using SheetRect = std::array<int, 4>;

struct Sheet {
    Surface atlas;
    std::vector<SheetRect> rects;  // in sprite order
};

// Sprite 9 of the sheet "Level", the frame over every level button, has a window for the
// thumbnail this far in from each edge of its 140-pixel square (the level list fits its
// thumbnails to it): 96 of 140, so 137 pixels of a 200-pixel button.
inline constexpr double kLevelWindowInset = 22;

// Transparent pixels between sprites so that filtering never bleeds one into the next.
inline constexpr int kSheetPadding = 2;

const std::vector<SheetRecipe>& sheetRecipes();
Sheet buildSheet(const SheetRecipe& recipe);
// The sheet file the engine's resource loader reads: {"sprites": [[x, y, w, h], ...]}.
std::string sheetJson(const Sheet& sheet);

// The app icon, drawn afresh at each size so small icons stay crisp.
inline constexpr std::array<int, 7> kIconSizes = {16, 32, 48, 64, 128, 256, 512};
Surface renderIcon(int size);
// "icons/hicolor/NxN/apps/io.github.tessavel.Tessavel.png"
std::string iconPath(int size);

} // namespace tessavel::art
