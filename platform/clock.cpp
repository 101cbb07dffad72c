#include "clock.h"

namespace {
Clock::Source &installedSource()
{
    static Clock::Source source;
    return source;
}
}

QDateTime Clock::now()
{
    const Source &source = installedSource();
    return source ? source().toUTC() : QDateTime::currentDateTimeUtc();
}

void Clock::setSource(Source source)
{
    installedSource() = std::move(source);
}
