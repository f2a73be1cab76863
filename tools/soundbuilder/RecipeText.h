#pragma once
// The line layer shared by every recipe kind: `key value value ...` lines,
// `#` comments, and typed reading of values with errors that name the file,
// the line and the key.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Diagnostic.h"

namespace soundbuilder {

struct RecipeLine {
    int number = 0;  // 1-based line in its file
    std::string key;
    std::vector<std::string> values;  // the words after the key
};

// Splits text into its non-empty lines. A `#` that begins a word starts a
// comment (so `c#5` stays a note). Accepts LF and CRLF line ends.
std::vector<RecipeLine> splitRecipeLines(std::string_view text);

// Reads typed values from lines of one file, appending a Diagnostic to the
// given list for every bad value. Holds a reference to that list: it must
// outlive the reader.
class FieldReader {
public:
    FieldReader(std::string file, Diagnostics& out);

    const std::string& file() const { return file_; }
    std::size_t errorCount() const { return errors_; }

    void error(const RecipeLine& line, const std::string& message);
    void error(int line, const std::string& field, const std::string& message);

    // False (with an error) unless the line has exactly `count` values.
    bool expectCount(const RecipeLine& line, std::size_t count);
    // False (with an error) unless the line has at least `count` values.
    bool expectAtLeast(const RecipeLine& line, std::size_t count);

    // A finite decimal number in [min, max]; a leading '+' is allowed.
    std::optional<double> number(const RecipeLine& line, std::size_t index, double min, double max);
    std::optional<long long> integer(const RecipeLine& line, std::size_t index, long long min, long long max);
    // `yes` or `no`.
    std::optional<bool> yesNo(const RecipeLine& line, std::size_t index);

private:
    std::string file_;
    Diagnostics& out_;
    std::size_t errors_ = 0;
};

// Plain number parsing shared with the note notation; nullopt unless the
// whole text is a finite number.
std::optional<double> parseNumber(std::string_view text);

}  // namespace soundbuilder
