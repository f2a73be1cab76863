#pragma once
// The engine log. Lines go to stderr (from the configured level up) and to a
// bounded in-memory buffer that tests read. Log lines are diagnostics only:
// nothing the player sees is ever taken from here.
#include <cstddef>
#include <deque>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void write(LogLevel level, std::string_view text);

    // Each argument is streamed in turn: Log::error("no clip '", name, "'").
    template <class... A>
    static void debug(const A&... a) {
        write(LogLevel::Debug, join(a...));
    }
    template <class... A>
    static void info(const A&... a) {
        write(LogLevel::Info, join(a...));
    }
    template <class... A>
    static void warning(const A&... a) {
        write(LogLevel::Warning, join(a...));
    }
    template <class... A>
    static void error(const A&... a) {
        write(LogLevel::Error, join(a...));
    }

    template <class... A>
    static std::string join(const A&... a) {
        std::ostringstream out;
        (out << ... << a);
        return out.str();
    }

    // Lines below this level are kept in the buffer but not printed. Default: Warning.
    static void setPrintLevel(LogLevel level);
    // Silences printing entirely (tests that provoke errors on purpose).
    static void setPrinting(bool on);

    // The buffer: the last `capacity()` lines, oldest first.
    static std::vector<LogLine> lines();
    static bool contains(std::string_view fragment, LogLevel atLeast = LogLevel::Debug);
    static std::size_t count(LogLevel atLeast = LogLevel::Debug);
    static void clear();
    static constexpr std::size_t capacity() { return 4096; }
};

}  // namespace engine
