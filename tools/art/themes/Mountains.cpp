// The subjects of the mountains quest.
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"

namespace tessavel::art {

std::span<const Subject> mountainSubjects() {
    static const Subject subjects[] = {
        {"mountains", [](cairo_t* cr, Random& rng, int level, int) { drawMountains(cr, rng, level); }},
    };
    return subjects;
}

} // namespace tessavel::art
