#pragma once

#include <QDateTime>
#include <functional>

// The one source of "now" for the whole program. The application installs the system clock at
// start and tests install their own; reading it before either is a wiring error.
class Clock {
public:
    using Source = std::function<QDateTime()>;

    // The current instant, in UTC.
    [[nodiscard]] static QDateTime now();

    // Installs the source of now(); returns the source it replaces.
    static Source setSource(Source source);
    // The computer's own clock, the source the application installs.
    [[nodiscard]] static QDateTime system();
};
