#pragma once

#include "platform/calendar.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

// Wall-clock times on a calendar day, as a person reading a clock means them.
namespace WallClockTime {
// Whether the calendar can place the day's start in time (QDateTime spans fewer years than QDate).
[[nodiscard]] bool isRepresentable(const Calendar &calendar, QDate day);

// The instant at which the day first shows the time: a time skipped by a clock change becomes
// the next existing time, a time that a clock change repeats its first occurrence. Invalid when
// the day lies outside what QDateTime can hold.
[[nodiscard]] QDateTime firstInstant(const Calendar &calendar, QDate day, QTime time);
} // namespace WallClockTime
