#pragma once
// The player's comforts kept in the store, read and written in one place: the music and
// effects levels ("musicLevel", "effectsLevel": 0 to 1, default 1), which scale what the
// sound switches let through, and the switches "reducedMotion" and "highContrast" (0 off, 1
// on, default 0). A stored value out of range (a hand-edited file) is read clamped, and one
// that is not a number as the default, so nothing the file holds can make sound louder
// than full or a switch other than on or off.

namespace tessavel {

class Engine;

float storedLevel(const Engine& engine, const char* key);
// Stores the level clamped to 0..1; left to the next flush.
void storeLevel(Engine& engine, const char* key, float level);
bool switchOn(const Engine& engine, const char* key);
// Stores 1 or 0; left to the next flush.
void storeSwitch(Engine& engine, const char* key, bool on);

// Hands the stored reduced-motion switch to the engine's motion (shakes, pulses and
// particles) and the high-contrast switch to whoever draws outlines.
void applyComforts(Engine& engine);

} // namespace tessavel
