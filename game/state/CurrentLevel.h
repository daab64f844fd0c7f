#pragma once
// The level being played and the hint balance, read from (and written to) the engine's
// preference store in one place for every folder of the game. Without a store the level is
// quest 0, level 0 and the balance its default.

namespace tessavel {

class Engine;

struct LevelPlace {
    int quest = 0;
    int level = 0;
};

// The quest ("questType") and level ("levelNumber") the player chose last.
LevelPlace currentLevel(const Engine& engine);

// The hints the player holds ("Hints", 10 at first).
int hintBalance(const Engine* engine);
// Stores and flushes a new balance; logs an error and keeps nothing without a store.
void setHintBalance(Engine* engine, int hints);

} // namespace tessavel
