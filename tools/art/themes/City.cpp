// The subjects of the city quest.
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"

namespace tessavel::art {

std::span<const Subject> citySubjects() {
    static const Subject subjects[] = {
        {"a skyline", [](cairo_t* cr, Random& rng, int level, int) { drawCity(cr, rng, level); }},
    };
    return subjects;
}

} // namespace tessavel::art
