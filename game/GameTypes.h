#pragma once
// Registration of every component type of the game, one function per game folder.

namespace tessavel {

class Registry;

void registerBoardTypes(Registry& registry);
void registerPlayTypes(Registry& registry);
void registerProgressTypes(Registry& registry);
void registerPresentationTypes(Registry& registry);
void registerAdsTypes(Registry& registry);
void registerHostTypes(Registry& registry);
void registerShareTypes(Registry& registry);
void registerMyPicturesTypes(Registry& registry);

// All of the above.
void registerGameTypes(Registry& registry);

class Engine;
// The game's systems and drive commands, after setUpEngine (the executable calls it).
void setUpGame(Engine& engine);

} // namespace tessavel
