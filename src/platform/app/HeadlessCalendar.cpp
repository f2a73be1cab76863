/*
 * Works out a run's date by turning the start date into a day count, adding the elapsed days and
 * converting back, so month and year ends carry over.
 */
#include "platform/app/HeadlessCalendar.h"

#include <chrono>

namespace engine {

LocalDate HeadlessCalendar::dateAfter(double elapsedSeconds) const {
    using namespace std::chrono;
    year_month_day ymd{year{start_.year}, month{static_cast<unsigned>(start_.month)},
                       day{static_cast<unsigned>(start_.day)}};
    // An impossible start day (31 April) counts from the month's last day.
    if (!ymd.ok()) ymd = year_month_day_last{ymd.year(), month_day_last{ymd.month()}};
    // The cast drops the part day: 86399 seconds add 0 days, 86400 add 1.
    auto days = static_cast<int>(elapsedSeconds / 86400.0);
    year_month_day d{sys_days{ymd} + std::chrono::days{days}};
    return {static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
            static_cast<int>(static_cast<unsigned>(d.day()))};
}

}  // namespace engine
