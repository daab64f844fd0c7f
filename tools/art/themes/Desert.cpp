// The subjects of the desert quest.
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"

namespace tessavel::art {

std::span<const Subject> desertSubjects() {
    static const Subject subjects[] = {
        {"dunes", [](cairo_t* cr, Random& rng, int level, int) { drawDesert(cr, rng, level); }},
    };
    return subjects;
}

} // namespace tessavel::art
