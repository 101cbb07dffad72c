/*
 * Turns one word of text into its meaning for date reading, through a hash table of lower-case
 * English words. The table is built at the first lookup and only read after that. The word is
 * lowered before the search, so its case doesn't matter.
 */
#include "platform/datedetection/englishdateword.h"

#include <QHash>
#include <QString>

using namespace Qt::StringLiterals;

namespace {
using Kind = EnglishDateWord::Kind;

QHash<QString, EnglishDateWord> buildLexicon()
{
    QHash<QString, EnglishDateWord> words;
    // A word has one entry: adding it again replaces the earlier meaning.
    const auto add = [&words](const QString &word, Kind kind, int value = 0, bool abbreviated = false) {
        words.insert(word, EnglishDateWord { kind, value, abbreviated });
    };

    const QString months[] = {
        u"january"_s, u"february"_s, u"march"_s,     u"april"_s,   u"may"_s,      u"june"_s,
        u"july"_s,    u"august"_s,   u"september"_s, u"october"_s, u"november"_s, u"december"_s
    };
    for (int month = 1; month <= 12; ++month) {
        add(months[month - 1], Kind::Month, month);
        // The first three letters also count, so "september" gives "sep" too. For "may" both forms
        // are the same key, and the second insert writes the same entry again.
        add(months[month - 1].left(3), Kind::Month, month);
    }
    add(u"sept"_s, Kind::Month, 9);

    const QString weekdays[] = { u"sunday"_s,   u"monday"_s, u"tuesday"_s, u"wednesday"_s,
                                 u"thursday"_s, u"friday"_s, u"saturday"_s };
    for (int day = 1; day <= 7; ++day) {
        add(weekdays[day - 1], Kind::Weekday, day);
        add(weekdays[day - 1].left(3), Kind::Weekday, day, true);
    }
    // The loop yields just "tue" and "thu", so these longer short forms need their own entries,
    // with the numbers of the full names.
    add(u"tues"_s, Kind::Weekday, 3, true);
    add(u"thur"_s, Kind::Weekday, 5, true);
    add(u"thurs"_s, Kind::Weekday, 5, true);

    add(u"today"_s, Kind::RelativeDay, 0);
    add(u"tonight"_s, Kind::RelativeDay, 0);
    add(u"tomorrow"_s, Kind::RelativeDay, 1);
    add(u"tmr"_s, Kind::RelativeDay, 1);
    add(u"tmrw"_s, Kind::RelativeDay, 1);
    add(u"yesterday"_s, Kind::RelativeDay, -1);

    for (const QString &unit : { u"day"_s, u"days"_s })
        add(unit, Kind::Unit, EnglishDateWord::DayUnit);
    for (const QString &unit : { u"week"_s, u"weeks"_s })
        add(unit, Kind::Unit, EnglishDateWord::WeekUnit);
    for (const QString &unit : { u"month"_s, u"months"_s })
        add(unit, Kind::Unit, EnglishDateWord::MonthUnit);

    add(u"in"_s, Kind::In);
    add(u"next"_s, Kind::Next);
    add(u"this"_s, Kind::This);
    add(u"last"_s, Kind::Last);
    add(u"after"_s, Kind::After);
    add(u"noon"_s, Kind::Noon, 12);
    add(u"midday"_s, Kind::Noon, 12);
    add(u"midnight"_s, Kind::Midnight, 0);
    add(u"am"_s, Kind::Meridiem, 0);
    add(u"pm"_s, Kind::Meridiem, 12);
    for (const QString &suffix : { u"st"_s, u"nd"_s, u"rd"_s, u"th"_s })
        add(suffix, Kind::Ordinal);
    add(u"at"_s, Kind::At);
    add(u"on"_s, Kind::On);
    add(u"of"_s, Kind::Of);
    add(u"t"_s, Kind::TimeMark);
    add(u"a"_s, Kind::Article);
    add(u"an"_s, Kind::Article);
    add(u"the"_s, Kind::The);
    add(u"end"_s, Kind::End);
    return words;
}

// Must be no less than the length of the longest key: a longer word added to the table would be
// turned away before the search.
constexpr qsizetype longestWord = 9; // "wednesday", "september"
} // namespace

EnglishDateWord EnglishDateWord::lookup(QStringView word)
{
    static const QHash<QString, EnglishDateWord> lexicon = buildLexicon();
    if (word.isEmpty() || word.size() > longestWord)
        return {};
    // A word not in the table gives a default-constructed entry, whose kind is None.
    return lexicon.value(word.toString().toLower());
}
