#pragma once
// The date of a headless run: a start date moved on by the run's own clock,
// so that runs never depend on the wall clock.
#include "platform/core/Time.h"

namespace engine {

class HeadlessCalendar {
public:
    explicit HeadlessCalendar(LocalDate start) : start_(start) {}
    // The start date plus whole days of `elapsedSeconds`.
    LocalDate dateAfter(double elapsedSeconds) const;

private:
    LocalDate start_;
};

}  // namespace engine
