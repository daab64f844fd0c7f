// The subjects of the patterns quest.
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"

namespace tessavel::art {

std::span<const Subject> patternSubjects() {
    static const Subject subjects[] = {
        {"a pattern", [](cairo_t* cr, Random& rng, int level, int) { drawPatterns(cr, rng, level); }},
    };
    return subjects;
}

} // namespace tessavel::art
