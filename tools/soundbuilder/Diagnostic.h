#pragma once
// One problem found in a recipe or in the clip table, told the way a sound
// designer can act on it: which file, which line, which field.
#include <string>
#include <vector>

namespace soundbuilder {

struct Diagnostic {
    std::string file;   // as the designer knows it: the file name inside the recipe folder
    int line = 0;       // 1-based; 0 when the problem concerns the whole file
    std::string field;  // the key at fault; empty when no single key is
    std::string message;

    // "Jump.sfx:12: field 'slide': expected a number, got 'fast'"
    std::string toString() const;
};

using Diagnostics = std::vector<Diagnostic>;

}  // namespace soundbuilder
