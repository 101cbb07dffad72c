#pragma once

#include "core/models/recurrencerule.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// The fields of a new task read from one typed quick-add line.
struct ParsedQuickAdd {
    QString title; // what is left of the line; may be empty
    // The start of the due day, or the due moment when hasDueTime is true.
    std::optional<QDateTime> dueDate;
    bool hasDueTime = false;
    int priority = 0; // 0 none, 1 low, 2 medium, 3 high
    QStringList tagNames; // as typed, in line order, repeats kept
    std::optional<QString> listName;
    std::optional<RecurrenceRule> recurrence;
    std::optional<qint64> durationMinutes; // above 0 when present

    friend bool operator==(const ParsedQuickAdd &, const ParsedQuickAdd &) = default;
};
