#pragma once
// A diagnostic listing of the level-data file: before its first frame it writes one log
// line per piece cell of every level, "Quest q Level l Option o BlockNumber c", for every
// pair of a piece cell and a board cell with the same text. It writes thousands of lines,
// so no screen carries it; a test runs it.

#include "engine/core/Component.h"
#include "engine/core/Json.h"

#include <memory>
#include <string>

namespace tessavel {

class TestingJson : public Component {
    TESSAVEL_COMPONENT(TestingJson)
public:
    SharedText jsonString; // the working copy's text, shared with the kept parse
    std::shared_ptr<const JsonValue> jSONData;

protected:
    void start() override;
};

} // namespace tessavel
