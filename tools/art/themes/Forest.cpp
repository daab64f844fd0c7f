// The subjects of the forest quest.
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"

namespace tessavel::art {

std::span<const Subject> forestSubjects() {
    static const Subject subjects[] = {
        {"a forest", [](cairo_t* cr, Random& rng, int level, int) { drawForest(cr, rng, level); }},
    };
    return subjects;
}

} // namespace tessavel::art
