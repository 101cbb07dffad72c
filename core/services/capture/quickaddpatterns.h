#pragma once

#include "core/models/recurrencerule.h"

#include <QRegularExpression>
#include <functional>
#include <optional>

// Every regular expression of the quick-add grammar, in the order the parser tries them. The
// parser keeps one table, compiled once, for the life of the program.
class QuickAddPatterns {
public:
    struct Priority {
        QRegularExpression pattern;
        int level;
    };
    // A recurrence form and the rule that a match of it gives; none when its value is unreadable.
    struct Recurrence {
        QRegularExpression pattern;
        std::function<std::optional<RecurrenceRule>(const QRegularExpressionMatch &)> rule;
    };
    struct RelativeDay {
        QRegularExpression pattern;
        int days;
    };

    QuickAddPatterns();

    QRegularExpression tag;
    QRegularExpression list;
    Priority priorities[3];
    QRegularExpression duration;
    Recurrence recurrences[6];
    QRegularExpression noon;
    QRegularExpression midnight;
    QRegularExpression twelveHour;
    QRegularExpression twentyFourHour;
    QRegularExpression atHour;
    RelativeDay relativeDays[5];
    QRegularExpression inUnits;
    QRegularExpression nextWeek;
    QRegularExpression nextMonth;
    QRegularExpression weekday;
    QRegularExpression monthDay;
    QRegularExpression dayMonth;
    QRegularExpression numericDate;
};
