#pragma once

#include <QStringView>

// What an English word means to the date grammar ("march" is a month, "tmr" a day offset of 1).
struct EnglishDateWord {
    enum class Kind {
        None,
        Month, // value 1-12
        Weekday, // value 1 = Sunday ... 7 = Saturday
        RelativeDay, // value: days after today
        Unit, // value: one of the unit constants below
        In,
        Next,
        This,
        Last,
        After,
        Noon,
        Midnight,
        Meridiem, // value: hours added to a 12-hour clock reading (0 am, 12 pm)
        Ordinal, // st, nd, rd, th
        At,
        On,
        Of,
        TimeMark, // the "T" between an ISO date and its time
        Article, // "a", "an": one of a unit
        The,
        End,
    };
    static constexpr int DayUnit = 1;
    static constexpr int WeekUnit = 2;
    static constexpr int MonthUnit = 3;

    Kind kind = Kind::None;
    int value = 0;
    bool abbreviated = false; // "fri", "sept": ordinary words too often to stand alone

    // Case-insensitive; anything that is not a date word gives Kind::None.
    [[nodiscard]] static EnglishDateWord lookup(QStringView word);
};
