// The subjects of the sea quest.
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"

namespace tessavel::art {

std::span<const Subject> seaSubjects() {
    static const Subject subjects[] = {
        {"the sea", [](cairo_t* cr, Random& rng, int level, int) { drawSea(cr, rng, level); }},
    };
    return subjects;
}

} // namespace tessavel::art
