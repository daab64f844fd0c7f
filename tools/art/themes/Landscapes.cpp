// The subjects of the landscapes quest.
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"

namespace tessavel::art {

std::span<const Subject> landscapeSubjects() {
    static const Subject subjects[] = {
        {"hills and trees", [](cairo_t* cr, Random& rng, int level, int) { drawLandscape(cr, rng, level); }},
    };
    return subjects;
}

} // namespace tessavel::art
