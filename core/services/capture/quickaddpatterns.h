#pragma once

#include "core/models/recurrencerule.h"

#include <QList>
#include <QRegularExpression>
#include <QStringView>
#include <array>
#include <functional>
#include <optional>

// A word of ASCII, in lower case, that a match holds, and a second one it also holds where there
// is one.
struct QuickAddCue {
    QuickAddCue(QStringView first, QStringView second = {});

    QStringView word;
    QStringView alsoWord;
    std::array<quint64, 2> characters {}; // the characters of both words, one bit each
};

// One pattern of the grammar with its cues, one of which every match of the pattern holds. A line
// whose case-folded text holds none of them is not searched at all.
struct QuickAddPattern {
    QRegularExpression expression;
    QList<QuickAddCue> cues;
};

// Every regular expression of the quick-add grammar, in the order the parser tries them. The
// parser keeps one table, compiled once, for the life of the program.
class QuickAddPatterns {
public:
    struct Priority {
        QuickAddPattern pattern;
        int level;
    };
    // A recurrence form and the rule that a match of it gives; none when its value is unreadable.
    struct Recurrence {
        QuickAddPattern pattern;
        std::function<std::optional<RecurrenceRule>(const QRegularExpressionMatch &)> rule;
    };
    struct RelativeDay {
        QuickAddPattern pattern;
        int days;
    };

    QuickAddPatterns();

    QuickAddPattern tag;
    QuickAddPattern list;
    Priority priorities[3];
    QuickAddPattern duration;
    Recurrence recurrences[6];
    QuickAddPattern noon;
    QuickAddPattern midnight;
    QuickAddPattern twelveHour;
    QuickAddPattern twentyFourHour;
    QuickAddPattern atHour;
    RelativeDay relativeDays[5];
    QuickAddPattern inUnits;
    QuickAddPattern nextWeek;
    QuickAddPattern nextMonth;
    QuickAddPattern weekday;
    QuickAddPattern monthDay;
    QuickAddPattern dayMonth;
    QuickAddPattern numericDate;
};
