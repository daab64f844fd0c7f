#pragma once
// Makes the working copy of the level-data file: before its first frame it copies
// "data.json" from the shipped assets folder into the persistent data directory, unless a
// working copy is already there. Put it on the first object of every screen that can be
// the first one opened, so the copy exists before the board reads it.

#include "engine/core/Component.h"

#include <string>

namespace tessavel {

class MoveJSON : public Component {
    TESSAVEL_COMPONENT(MoveJSON)
public:
    // `database` is a file name ("data.json"), never a path. An existing working copy is
    // never replaced. A source reachable only as a URL ("://") is read through the URL
    // reader; otherwise the file is copied. A failure writes nothing (the next visit
    // tries again) and is logged.
    void moveJSONData(std::string database);

protected:
    void start() override;
};

} // namespace tessavel
