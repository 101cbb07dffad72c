/*
 * Picks the text shown for a weekday: the locale's own name if it holds at least one character
 * that isn't a digit, otherwise a translated English one. name() checks the number, asks the
 * locale and falls back on the English tables; ordered() calls it seven times, wrapping from
 * Saturday to Sunday.
 */
#include "platform/weekdaynames.h"

#include <QCoreApplication>
#include <algorithm>

namespace {
struct WeekdayText {
    const char *source;
    const char *comment;
};

// English weekday names, Sunday first, for locales that name weekdays by digits or not at all.
QString englishWeekdayName(int weekdayNumber, QLocale::FormatType format)
{
    // The macro only marks each text for the translators and leaves a pair of source and comment;
    // the lookup happens at each call below, so a static table doesn't freeze the language.
    static const WeekdayText longNames[] = {
        QT_TRANSLATE_NOOP3("WeekdayNames", "Sunday", "weekday"),
        QT_TRANSLATE_NOOP3("WeekdayNames", "Monday", "weekday"),
        QT_TRANSLATE_NOOP3("WeekdayNames", "Tuesday", "weekday"),
        QT_TRANSLATE_NOOP3("WeekdayNames", "Wednesday", "weekday"),
        QT_TRANSLATE_NOOP3("WeekdayNames", "Thursday", "weekday"),
        QT_TRANSLATE_NOOP3("WeekdayNames", "Friday", "weekday"),
        QT_TRANSLATE_NOOP3("WeekdayNames", "Saturday", "weekday"),
    };
    static const WeekdayText shortNames[] = {
        QT_TRANSLATE_NOOP3("WeekdayNames", "Sun", "short Sunday"),
        QT_TRANSLATE_NOOP3("WeekdayNames", "Mon", "short Monday"),
        QT_TRANSLATE_NOOP3("WeekdayNames", "Tue", "short Tuesday"),
        QT_TRANSLATE_NOOP3("WeekdayNames", "Wed", "short Wednesday"),
        QT_TRANSLATE_NOOP3("WeekdayNames", "Thu", "short Thursday"),
        QT_TRANSLATE_NOOP3("WeekdayNames", "Fri", "short Friday"),
        QT_TRANSLATE_NOOP3("WeekdayNames", "Sat", "short Saturday"),
    };
    // Sunday and Saturday share S, Tuesday and Thursday share T: the comment alone tells them
    // apart, so each can have its own translation.
    static const WeekdayText narrowNames[] = {
        QT_TRANSLATE_NOOP3("WeekdayNames", "S", "narrow Sunday"),
        QT_TRANSLATE_NOOP3("WeekdayNames", "M", "narrow Monday"),
        QT_TRANSLATE_NOOP3("WeekdayNames", "T", "narrow Tuesday"),
        QT_TRANSLATE_NOOP3("WeekdayNames", "W", "narrow Wednesday"),
        QT_TRANSLATE_NOOP3("WeekdayNames", "T", "narrow Thursday"),
        QT_TRANSLATE_NOOP3("WeekdayNames", "F", "narrow Friday"),
        QT_TRANSLATE_NOOP3("WeekdayNames", "S", "narrow Saturday"),
    };
    const WeekdayText *names = narrowNames;
    if (format == QLocale::LongFormat)
        names = longNames;
    else if (format == QLocale::ShortFormat)
        names = shortNames;
    // The number must be 1 to 7, which name() has checked: 1 reads index 0, Sunday.
    const WeekdayText &name = names[weekdayNumber - 1];
    return QCoreApplication::translate("WeekdayNames", name.source, name.comment);
}
} // namespace

namespace WeekdayNames {

QString name(const Calendar &calendar, int weekdayNumber, QLocale::FormatType format)
{
    if (weekdayNumber < 1 || weekdayNumber > 7)
        return {};
    // Qt counts from 1 = Monday to 7 = Sunday, so the number is converted before the locale is
    // asked.
    const QString localeName = calendar.locale().dayName(int(Calendar::qtDayOfWeek(weekdayNumber)), format);
    // An empty name has no character to find, so it falls back to English just as "1" does.
    const bool named = std::any_of(localeName.cbegin(), localeName.cend(), [](QChar c) { return !c.isDigit(); });
    return named ? localeName : englishWeekdayName(weekdayNumber, format);
}

QStringList ordered(const Calendar &calendar, qint64 firstWeekdaySetting, QLocale::FormatType format)
{
    // The range is tested on the full qint64, so a huge setting can't shrink into a valid day in
    // the cast.
    const int first =
        firstWeekdaySetting >= 1 && firstWeekdaySetting <= 7 ? int(firstWeekdaySetting) : calendar.firstWeekday();
    QStringList names;
    // With first = 2 (Monday), i = 0 gives 1 % 7 + 1 = 2, i = 5 gives 7 (Saturday), and i = 6
    // gives 7 % 7 + 1 = 1, so Sunday comes last.
    for (int i = 0; i < 7; ++i)
        names.append(name(calendar, (first - 1 + i) % 7 + 1, format));
    return names;
}

} // namespace WeekdayNames
