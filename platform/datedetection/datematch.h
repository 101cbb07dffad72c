#pragma once

#include <QDateTime>
#include <QtGlobal>
#include <optional>

// One date phrase found in a text: where it stands, in UTF-16 units, and the moment it names.
// The moment is absent when the phrase names no real day ("February 30").
struct DateMatch {
    qsizetype position = 0;
    qsizetype length = 0;
    std::optional<QDateTime> date;

    friend bool operator==(const DateMatch &, const DateMatch &) = default;
};
