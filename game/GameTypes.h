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

// All of the above.
void registerGameTypes(Registry& registry);

} // namespace tessavel
