// The subjects of the space quest.
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"

namespace tessavel::art {

std::span<const Subject> spaceSubjects() {
    static const Subject subjects[] = {
        {"the night sky", [](cairo_t* cr, Random& rng, int level, int) { drawSpace(cr, rng, level); }},
    };
    return subjects;
}

} // namespace tessavel::art
