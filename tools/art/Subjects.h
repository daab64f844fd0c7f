#pragma once
// What a level picture shows. Each quest's theme has a list of subjects ("a lighthouse on a
// cliff", "a train"), each one a scene drawn from code with a focal subject, a foreground,
// a middle ground and a background. Level L of a quest draws subject L % count in variant
// L / count (another time of day, another composition), so a quest with ten or more
// subjects never shows one subject on two levels in a row.

#include "tools/art/Random.h"

#include <cairo.h>

#include <span>

namespace tessavel::art {

// Draws the whole 512 x 512 scene (cairo units are picture pixels). `level` is the level
// within the quest, `variant` how many times this subject came before in the quest.
using SubjectDraw = void (*)(cairo_t* cr, Random& rng, int level, int variant);

struct Subject {
    const char* name;  // what a player would call the picture, e.g. "a harbour at dusk"
    SubjectDraw draw;
};

// One list per theme, each in tools/art/themes/<Theme>.cpp.
std::span<const Subject> landscapeSubjects();
std::span<const Subject> seaSubjects();
std::span<const Subject> spaceSubjects();
std::span<const Subject> flowerSubjects();
std::span<const Subject> citySubjects();
std::span<const Subject> forestSubjects();
std::span<const Subject> desertSubjects();
std::span<const Subject> mountainSubjects();
std::span<const Subject> patternSubjects();
std::span<const Subject> festivalSubjects();

// The subjects of quest 0 to 9; throws std::out_of_range outside.
std::span<const Subject> subjectsOf(int quest);
// The subject level `level` of `quest` draws, and its variant.
const Subject& subjectOf(int quest, int level);
int subjectVariant(int quest, int level);

} // namespace tessavel::art
