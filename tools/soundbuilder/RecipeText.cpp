/*
 * Turns recipe text into numbered key and value lines, then reads their words as typed values.
 * splitRecipeLines comes first and does not know which keys exist; a caller hands each line to a
 * FieldReader, checks its word count and asks for values by index. A failed check or read appends
 * one Diagnostic and returns false or nullopt instead of throwing, so the caller can carry on and
 * collect further errors in the same pass.
 */
#include "RecipeText.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace soundbuilder {

namespace {

// Counting '\r' as space is what makes CRLF files work: lines are cut at '\n' alone, and the '\r'
// left at the end is skipped like a blank.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Stream formatting drops trailing zeros, so a bound of 300.0 reads "300" in a message where
// std::to_string would give "300.000000".
std::string describe(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

std::vector<RecipeLine> splitRecipeLines(std::string_view text) {
    std::vector<RecipeLine> lines;
    int number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        // Blank and comment lines are counted too, although they yield no RecipeLine, so the
        // number matches what an editor shows.
        ++number;

        std::vector<std::string> words;
        std::size_t i = 0;
        while (i < raw.size()) {
            while (i < raw.size() && isSpace(raw[i])) ++i;
            if (i >= raw.size() || raw[i] == '#') break;
            std::size_t start = i;
            while (i < raw.size() && !isSpace(raw[i])) ++i;
            words.emplace_back(raw.substr(start, i - start));
        }
        if (!words.empty()) {
            RecipeLine line;
            line.number = number;
            line.key = std::move(words.front());
            line.values.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
            lines.push_back(std::move(line));
        }
        if (end == text.size()) break;
        pos = end + 1;
    }
    return lines;
}

std::optional<double> parseNumber(std::string_view text) {
    // std::from_chars takes a '-' but rejects a leading '+', so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character it can't use, so the ptr test is
    // what rejects "12x". It also accepts "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

FieldReader::FieldReader(std::string file, Diagnostics& out) : file_(std::move(file)), out_(out) {}

void FieldReader::error(const RecipeLine& line, const std::string& message) { error(line.number, line.key, message); }

void FieldReader::error(int line, const std::string& field, const std::string& message) {
    out_.push_back(Diagnostic{file_, line, field, message});
    ++errors_;
}

bool FieldReader::expectCount(const RecipeLine& line, std::size_t count) {
    if (line.values.size() == count) return true;
    error(line, "expected " + std::to_string(count) + (count == 1 ? " value" : " values") + ", got " +
                    std::to_string(line.values.size()));
    return false;
}

bool FieldReader::expectAtLeast(const RecipeLine& line, std::size_t count) {
    if (line.values.size() >= count) return true;
    error(line, "expected at least " + std::to_string(count) + (count == 1 ? " value" : " values") + ", got " +
                    std::to_string(line.values.size()));
    return false;
}

std::optional<double> FieldReader::number(const RecipeLine& line, std::size_t index, double min, double max) {
    if (index >= line.values.size()) {
        error(line, "missing value");
        return std::nullopt;
    }
    const std::string& word = line.values[index];
    std::optional<double> v = parseNumber(word);
    if (!v) {
        error(line, "expected a number, got '" + word + "'");
        return std::nullopt;
    }
    // Both bounds are allowed values. parseNumber has already ruled out NaN, which would slip
    // through these two comparisons.
    if (*v < min || *v > max) {
        error(line, "value " + word + " is out of range [" + describe(min) + ", " + describe(max) + "]");
        return std::nullopt;
    }
    return v;
}

// Parsed straight to long long and not through parseNumber, so "4.0" and "1e3" are refused for
// their leftover characters, and a value too big for the type is reported as not a whole number.
std::optional<long long> FieldReader::integer(const RecipeLine& line, std::size_t index, long long min, long long max) {
    if (index >= line.values.size()) {
        error(line, "missing value");
        return std::nullopt;
    }
    std::string_view word = line.values[index];
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    long long value = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || ec != std::errc() || ptr != word.data() + word.size()) {
        error(line, "expected a whole number, got '" + line.values[index] + "'");
        return std::nullopt;
    }
    if (value < min || value > max) {
        error(line, "value " + line.values[index] + " is out of range [" + std::to_string(min) + ", " +
                        std::to_string(max) + "]");
        return std::nullopt;
    }
    return value;
}

std::optional<bool> FieldReader::yesNo(const RecipeLine& line, std::size_t index) {
    if (index >= line.values.size()) {
        error(line, "missing value");
        return std::nullopt;
    }
    const std::string& word = line.values[index];
    if (word == "yes") return true;
    if (word == "no") return false;
    error(line, "expected 'yes' or 'no', got '" + word + "'");
    return std::nullopt;
}

}  // namespace soundbuilder
