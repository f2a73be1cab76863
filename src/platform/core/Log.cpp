/*
 * Appends each line to a process-wide buffer, prints it to stderr if it passes the level filter,
 * and answers queries by scanning what the buffer still holds.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
struct LogState {
    std::deque<LogLine> buffer;
    LogLevel printLevel = LogLevel::Warning;
    bool printing = true;
};
LogState& state() {
    // Created on first use, so logging also works from static initialisers in other files.
    static LogState s;
    return s;
}
const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    // Dropping the oldest line before adding keeps the size within capacity; contains and count no
    // longer see dropped lines.
    if (s.buffer.size() >= capacity()) s.buffer.pop_front();
    s.buffer.push_back({level, std::string(text)});
    // The filter governs printing alone, as the line is already stored. A string_view may lack a
    // terminator, so its length is passed along.
    if (s.printing && level >= s.printLevel)
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
}

void Log::setPrintLevel(LogLevel level) { state().printLevel = level; }
void Log::setPrinting(bool on) { state().printing = on; }

std::vector<LogLine> Log::lines() { return {state().buffer.begin(), state().buffer.end()}; }

bool Log::contains(std::string_view fragment, LogLevel atLeast) {
    for (const auto& l : state().buffer)
        if (l.level >= atLeast && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

std::size_t Log::count(LogLevel atLeast) {
    std::size_t n = 0;
    for (const auto& l : state().buffer)
        if (l.level >= atLeast) ++n;
    return n;
}

void Log::clear() { state().buffer.clear(); }

}  // namespace engine
