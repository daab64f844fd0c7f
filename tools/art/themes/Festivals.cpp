// The subjects of the festivals quest.
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"

namespace tessavel::art {

std::span<const Subject> festivalSubjects() {
    static const Subject subjects[] = {
        {"a festival", [](cairo_t* cr, Random& rng, int level, int) { drawFestival(cr, rng, level); }},
    };
    return subjects;
}

} // namespace tessavel::art
