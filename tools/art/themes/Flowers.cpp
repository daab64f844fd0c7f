// The subjects of the flowers quest.
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"

namespace tessavel::art {

std::span<const Subject> flowerSubjects() {
    static const Subject subjects[] = {
        {"flowers", [](cairo_t* cr, Random& rng, int level, int) { drawFlowers(cr, rng, level); }},
    };
    return subjects;
}

} // namespace tessavel::art
