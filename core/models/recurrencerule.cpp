/*
 * Works out when a repeating task comes next, puts the rule into words, and converts it to and
 * from JSON. nextDate() steps by the interval for the chosen frequency and hands weekly rules with
 * chosen weekdays to nextWeekday(); its result then has to pass the range and end date checks. The
 * frequency texts come from toString(), which both directions of the JSON conversion rely on.
 */
#include "core/models/recurrencerule.h"

#include "core/support/datehelpers.h"
#include "platform/jsoncoding.h"
#include "platform/weekdaynames.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <algorithm>

using namespace Qt::StringLiterals;

QString RecurrenceRule::toString(Frequency frequency)
{
    switch (frequency) {
    case Frequency::Daily:
        return u"daily"_s;
    case Frequency::Weekly:
        return u"weekly"_s;
    case Frequency::Monthly:
        return u"monthly"_s;
    case Frequency::Yearly:
        return u"yearly"_s;
    }
    return {};
}

std::optional<RecurrenceRule::Frequency> RecurrenceRule::frequencyFromString(const QString &text)
{
    // Matches against toString(), so the texts are written once; the comparison is exact and
    // case-sensitive.
    for (Frequency f : { Frequency::Daily, Frequency::Weekly, Frequency::Monthly, Frequency::Yearly }) {
        if (toString(f) == text)
            return f;
    }
    return std::nullopt;
}

// Weekdays matter only to weekly rules; the other frequencies ignore them.
std::optional<QDateTime> RecurrenceRule::nextDate(const QDateTime &after, const Calendar &calendar) const
{
    QDateTime candidate;
    switch (frequency) {
    case Frequency::Daily:
        candidate = calendar.addDays(after, interval);
        break;
    case Frequency::Weekly:
        if (!weekdays.isEmpty()) {
            const auto found = nextWeekday(after, calendar);
            if (!found)
                return std::nullopt;
            candidate = *found;
        } else {
            candidate = calendar.addWeeks(after, interval);
        }
        break;
    case Frequency::Monthly:
        candidate = calendar.addMonths(after, interval);
        break;
    case Frequency::Yearly:
        candidate = calendar.addYears(after, interval);
        break;
    }
    // Checked before the end date, so that only a valid candidate is compared.
    if (!candidate.isValid() || !Calendar::isInRange(calendar.dateOf(candidate)))
        return std::nullopt;
    if (endDate) {
        // The end date's day is judged in the user's current calendar, whatever calendar ran the search.
        const Calendar current = Calendar::current();
        // Comparing starts of day makes the end date inclusive: with an end at 09:00, a candidate
        // at 18:00 that same day is still returned.
        if (current.startOfDay(candidate) > current.startOfDay(*endDate))
            return std::nullopt;
    }
    return candidate;
}

// Example with Sunday as week start, interval 2 and weekdays 2 and 6: from a Wednesday the result
// is that week's Friday. From that Friday nothing is left in the week, so the search moves to the
// week 14 days after firstWeek and finds its Monday, 10 days after the Friday.
std::optional<QDateTime> RecurrenceRule::nextWeekday(const QDateTime &after, const Calendar &calendar) const
{
    // Weeks are counted from the week of `after`; every interval-th week from there matches.
    const QDate afterDate = calendar.dateOf(after);
    const QDate firstWeek = calendar.startOfWeek(afterDate);
    const auto firstMatchFrom = [this](QDate from, QDate weekEnd) -> std::optional<QDate> {
        for (QDate day = from; day.isValid() && day <= weekEnd; day = day.addDays(1)) {
            if (weekdays.contains(Calendar::weekday(day)))
                return day;
        }
        return std::nullopt;
    };

    // Starts a day later so that `after` itself never matches. On the last day of the week the
    // range is empty and the search falls through to the later week.
    std::optional<QDate> found = firstMatchFrom(afterDate.addDays(1), firstWeek.addDays(6));
    if (!found) {
        // With 0, the second search would cover the starting week again and could return a day on
        // or before `after`.
        const qint64 weeks = std::max<qint64>(interval, 1);
        qint64 days = 0;
        // fromJson() sets no upper bound on the interval, so the product may not fit.
        if (qMulOverflow(weeks, qint64(7), &days))
            return std::nullopt;
        const QDate nextWeek = firstWeek.addDays(days);
        if (!nextWeek.isValid())
            return std::nullopt;
        found = firstMatchFrom(nextWeek, nextWeek.addDays(6));
    }
    // The second search covers seven days, so finding none there means no weekday number from 1 to
    // 7 is set, or the dates ran out of range.
    if (!found)
        return std::nullopt;
    const QDateTime day = calendar.addDays(after, afterDate.daysTo(*found));
    return day.isValid() ? std::optional(day) : std::nullopt;
}

// %n is replaced by the interval and also selects the plural form in the translation.
QString RecurrenceRule::summary(const Calendar &calendar) const
{
    const int n = int(interval);
    QString text;
    switch (frequency) {
    case Frequency::Daily:
        text = QCoreApplication::translate("RecurrenceRule", "Every %n day(s)", nullptr, n);
        break;
    case Frequency::Weekly:
        text = QCoreApplication::translate("RecurrenceRule", "Every %n week(s)", nullptr, n);
        break;
    case Frequency::Monthly:
        text = QCoreApplication::translate("RecurrenceRule", "Every %n month(s)", nullptr, n);
        break;
    case Frequency::Yearly:
        text = QCoreApplication::translate("RecurrenceRule", "Every %n year(s)", nullptr, n);
        break;
    }

    if (frequency == Frequency::Weekly && !weekdays.isEmpty()) {
        // Sorts a copy, so {6, 2} reads as Monday, then Friday, while the rule keeps its own
        // order.
        QList<qint64> sorted = weekdays;
        std::sort(sorted.begin(), sorted.end());
        QStringList names;
        for (qint64 n : sorted) {
            // Numbers outside 1 to 7 are skipped; if none remain, the text stays without a weekday
            // part.
            if (n >= 1 && n <= 7)
                names.append(WeekdayNames::name(calendar, int(n), QLocale::ShortFormat));
        }
        if (!names.isEmpty())
            text = QCoreApplication::translate("RecurrenceRule", "%1 on %2").arg(text, names.join(u", "_s));
    }
    if (endDate)
        text = QCoreApplication::translate("RecurrenceRule", "%1 until %2")
                   .arg(text, DateHelpers::mediumDate(calendar.dateOf(*endDate), calendar.locale()));
    return text;
}

QByteArray RecurrenceRule::toJson() const
{
    QJsonObject object {
        { u"frequency"_s, toString(frequency) },
        { u"interval"_s, interval },
        { u"weekdays"_s, JsonCoding::toArray(weekdays) },
    };
    // The key is left out when there is no end date, which fromJson() reads as an optional value.
    if (endDate)
        object.insert(u"endDate"_s, JsonCoding::toReferenceSeconds(*endDate));
    return JsonCoding::toCompactBytes(object);
}

std::optional<RecurrenceRule> RecurrenceRule::fromJson(const QByteArray &json)
{
    const auto object = JsonCoding::parseObject(json);
    if (!object)
        return std::nullopt;
    StrictJsonReader reader(*object);
    const auto frequency = frequencyFromString(reader.string(u"frequency"_s));
    RecurrenceRule rule;
    // Below one, each completion would copy the task onto the day it was completed on.
    rule.interval = std::max<qint64>(reader.integer(u"interval"_s), 1);
    rule.weekdays = reader.integers(u"weekdays"_s);
    rule.endDate = reader.optionalDate(u"endDate"_s);
    // The reader is checked once, after all the reads, so the values taken above count only if it
    // reports success. An unknown frequency text also rejects the rule.
    if (!reader.isOk() || !frequency)
        return std::nullopt;
    rule.frequency = *frequency;
    return rule;
}

// Combines the same four fields that operator== compares. Weekdays enter in list order, as
// equality also depends on their order.
size_t qHash(const RecurrenceRule &rule, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, int(rule.frequency));
    seed = combine(seed, rule.interval);
    for (qint64 day : rule.weekdays)
        seed = combine(seed, day);
    // A rule without an end date uses -1 in its place; sharing that value with a real date would
    // merely cause a hash collision.
    return combine(seed, rule.endDate ? rule.endDate->toMSecsSinceEpoch() : -1);
}
