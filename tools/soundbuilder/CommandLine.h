#pragma once
// The vestro-soundbuilder command, callable from tests:
//   vestro-soundbuilder [--clips FILE] RECIPE_DIR OUT_DIR
//   vestro-soundbuilder [--clips FILE] --check RECIPE_DIR
// Problems go to `err`, one a line, as file:line: field 'key': message.
#include <ostream>
#include <string>
#include <vector>

namespace soundbuilder {

// Returns the exit status: 0 when every clip was built (and written unless
// --check), 1 for content errors (nothing is written then), 2 for bad usage.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace soundbuilder
