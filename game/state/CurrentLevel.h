#pragma once
// The level being played and the hint balance, read from (and written to) the engine's
// preference store in one place for every folder of the game. Without a store the level is
// quest 0, level 0 and the balance its default.

#include "game/state/PlayedLevel.h"

#include <string>

namespace tessavel {

class Engine;

struct LevelPlace {
    int quest = 0;
    int level = 0;
};

// The quest ("questType") and level ("levelNumber") the player chose last.
LevelPlace currentLevel(const Engine& engine);

// The level the game screen plays: the own picture's level My pictures chose, else the
// quest and level the store holds ("questType", "levelNumber"). The one answer to which
// level is being played.
PlayedLevel playedLevel(const Engine& engine);
// Chooses an own picture's level for the game screen (process-wide, as the screen that lists
// the pictures chooses it before opening the game screen).
void playOwnLevel(std::string picture, int level);
// Forgets the own picture: the game screen plays the quest level the store holds.
void playQuestLevels();
// Makes `level` the one the game screen opens next, reached in its quest or picture: an own
// picture's level by playOwnLevel and its "MyPictures." + id + ".level"; a quest's level by
// "levelNumber" and "levelNumber" + quest ("questType" stays as it is). Unflushed.
void playLevel(Engine& engine, const PlayedLevel& level);

// The hints the player holds ("Hints", 10 at first).
int hintBalance(const Engine* engine);
// Stores and flushes a new balance; logs an error and keeps nothing without a store.
void setHintBalance(Engine* engine, int hints);

} // namespace tessavel
