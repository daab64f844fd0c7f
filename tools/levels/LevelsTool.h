#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tessavel {

// The level tool's commands, as the tessavel-levels executable runs them: generate, check, solve and preview
// (see the usage text). Arguments exclude the program name. Returns the exit status: 0 done (check: no rule
// broken), 1 a rule broken or the work failed, 2 a wrong command line.
int runLevelsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace tessavel
