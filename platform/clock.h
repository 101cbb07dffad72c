#pragma once

#include <QDateTime>

#include <functional>

// The one source of "now" for the whole program; tests install their own.
class Clock
{
public:
    using Source = std::function<QDateTime()>;

    // The current instant, in UTC.
    [[nodiscard]] static QDateTime now();

    // Replaces the source of now(); an empty source restores the system clock.
    static void setSource(Source source);
};
