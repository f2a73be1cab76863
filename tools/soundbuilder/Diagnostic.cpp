/*
 * Joins a diagnostic's parts into one line, leaving out an unset line number or field.
 */
#include "Diagnostic.h"

namespace soundbuilder {

std::string Diagnostic::toString() const {
    std::string text = file;
    if (line > 0) text += ":" + std::to_string(line);
    text += ": ";
    if (!field.empty()) text += "field '" + field + "': ";
    text += message;
    return text;
}

}  // namespace soundbuilder
