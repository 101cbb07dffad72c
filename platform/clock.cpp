/*
 * Keeps the program's time source in one function-local static that reading and installing both go
 * through, so a replaced source takes effect from the next now().
 */
#include "platform/clock.h"

#include "platform/serviceslot.h"

namespace {
Clock::Source &installedClockSource()
{
    static Clock::Source source;
    return source;
}
} // namespace

QDateTime Clock::now()
{
    const Source &source = installedClockSource();
    if (!source)
        ServiceWiring::missing("Clock");
    return source().toUTC();
}

Clock::Source Clock::setSource(Source source)
{
    return std::exchange(installedClockSource(), std::move(source));
}

QDateTime Clock::system()
{
    return QDateTime::currentDateTimeUtc();
}
