#pragma once
// While alive, the process's standard error goes nowhere: for library calls
// that print their own noise before reporting failure properly. Main thread
// only; nothing else should write to stderr meanwhile.
namespace engine {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace engine
