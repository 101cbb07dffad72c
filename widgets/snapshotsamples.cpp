/*
 * Builds two snapshots without reading any data: a bare one, made once and shared, and a filled
 * one with tasks, habits and a week of upcoming days, made anew on each call. The tables hold
 * titles only marked for translation; sampleTaskOf() translates them as a sample is built, so they
 * follow the language in use then. Dates and locale come from the caller's calendar, and tasks and
 * habits get new ids each time.
 */
#include "widgets/snapshotsamples.h"

#include "core/support/datehelpers.h"
#include "platform/calendar.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {
// Outside the minutes of a day, 0 to 1439, so that 0 can still mean midnight.
constexpr int noTime = -1;

struct SampleTask {
    const char *title;
    int minuteOfDay; // noTime for none
    bool isOverdue;
    qint64 priority;
    const char16_t *listName;
    const char16_t *listColorHex;
};

const SampleTask sampleTodayTasks[] = {
    { QT_TRANSLATE_NOOP("SnapshotSamples", "Quarterly review meeting"), 10 * 60, false, 3, u"Work", u"4772FA" },
    { QT_TRANSLATE_NOOP("SnapshotSamples", "Reply to the supplier"), noTime, true, 2, u"Inbox", u"8E8E93" },
    { QT_TRANSLATE_NOOP("SnapshotSamples", "Water the plants"), 18 * 60, false, 0, u"Home", u"2F9E63" },
    { QT_TRANSLATE_NOOP("SnapshotSamples", "Read 20 pages"), noTime, false, 1, u"Personal", u"F26B3A" },
    { QT_TRANSLATE_NOOP("SnapshotSamples", "Plan the next sprint"), 14 * 60 + 30, false, 2, u"Work", u"4772FA" },
};

// The ring the sample days draw their items from.
const SampleTask sampleDayTemplates[] = {
    { QT_TRANSLATE_NOOP("SnapshotSamples", "Daily stand-up"), 9 * 60, false, 1, u"Work", u"4772FA" },
    { QT_TRANSLATE_NOOP("SnapshotSamples", "Gym workout"), 17 * 60 + 30, false, 2, u"Health", u"2F9E63" },
    { QT_TRANSLATE_NOOP("SnapshotSamples", "Call the bank"), noTime, false, 0, u"Personal", u"F26B3A" },
    { QT_TRANSLATE_NOOP("SnapshotSamples", "Submit the report"), 15 * 60, false, 3, u"Work", u"4772FA" },
    { QT_TRANSLATE_NOOP("SnapshotSamples", "Grocery run"), noTime, false, 1, u"Home", u"0E9BB5" },
};

// Indexed by days from today, so its length also sets how many days a sample has. The fourth and
// seventh have no items but still appear as days.
const int sampleItemsPerDay[] = { 3, 2, 1, 0, 2, 1, 0 };

std::optional<QString> optionalText(const char16_t *text)
{
    return text ? std::optional(QString::fromUtf16(text)) : std::nullopt;
}

// Splits the minute of the day into a time: 14 * 60 + 30 is 870, and 870 / 60 = 14 with 870 % 60 =
// 30 gives 14:30. The check for noTime has to come first, as -1 would make an invalid QTime.
WidgetSnapshot::Task sampleTaskOf(const SampleTask &sample, const Calendar &calendar)
{
    return { QUuid::createUuid(),
             QCoreApplication::translate("SnapshotSamples", sample.title),
             sample.minuteOfDay == noTime
                 ? std::nullopt
                 : std::optional(DateHelpers::shortTime(QTime(sample.minuteOfDay / 60, sample.minuteOfDay % 60),
                                                        calendar.locale())),
             sample.isOverdue,
             sample.priority,
             optionalText(sample.listName),
             optionalText(sample.listColorHex) };
}

// The name arrives as a variable, which the translation tools can't extract, so callers wrap the
// literal in QT_TRANSLATE_NOOP with the same context as here.
WidgetSnapshot::Habit sampleHabit(const char *name, const char16_t *icon, const char16_t *colorHex, qint64 done,
                                  qint64 target, qint64 streak)
{
    return { QUuid::createUuid(),
             QCoreApplication::translate("SnapshotSamples", name),
             QString::fromUtf16(icon),
             QString::fromUtf16(colorHex),
             done,
             target,
             streak };
}

QString sampleDayLabel(int offset, QDate date, const Calendar &calendar)
{
    if (offset == 0)
        return QCoreApplication::translate("SnapshotSamples", "Today");
    if (offset == 1)
        return QCoreApplication::translate("SnapshotSamples", "Tomorrow");
    return calendar.locale().toString(date, u"ddd d MMM"_s);
}
} // namespace

const WidgetSnapshot &SnapshotSamples::empty()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; the language makes this initialization safe across threads.
    static const WidgetSnapshot snapshot = [] {
        WidgetSnapshot empty;
        empty.generatedAt = QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
        empty.accentHex = u"30B464"_s;
        return empty;
    }();
    return snapshot;
}

WidgetSnapshot SnapshotSamples::sample(const QDateTime &now, const Calendar &calendar)
{
    WidgetSnapshot sample;
    sample.generatedAt = now;
    sample.accentHex = u"2F9E63"_s;
    // Set by hand to match sampleTodayTasks, which has five rows, one of them overdue; a change to
    // that table needs these changed too.
    sample.overdueCount = 1;
    sample.todayCount = 5;
    sample.completedTodayCount = 3;
    // Filled by position, so these values depend on the order of the fields in Focus.
    sample.focus = { 75, 3, 1240, 6, 120 };
    for (const SampleTask &task : sampleTodayTasks)
        sample.todayTasks.append(sampleTaskOf(task, calendar));
    sample.habits = {
        sampleHabit(QT_TRANSLATE_NOOP("SnapshotSamples", "Meditate"), u"brain.head.profile", u"8B5CF6", 1, 1, 12),
        sampleHabit(QT_TRANSLATE_NOOP("SnapshotSamples", "Water"), u"drop.fill", u"0E9BB5", 5, 8, 4),
        sampleHabit(QT_TRANSLATE_NOOP("SnapshotSamples", "Exercise"), u"figure.run", u"F26B3A", 0, 1, 0),
        sampleHabit(QT_TRANSLATE_NOOP("SnapshotSamples", "Read"), u"book.fill", u"D99000", 1, 1, 21),
    };
    const QDate today = calendar.dateOf(now);
    for (int offset = 0; offset < int(std::size(sampleItemsPerDay)); ++offset) {
        const QDate date = today.addDays(offset);
        WidgetSnapshot::Day day { date.toString(Qt::ISODate), sampleDayLabel(offset, date, calendar), {} };
        // Each day starts one template further on and wraps at the end of the five: at offset 4
        // the two items are (0 + 4) % 5 = 4, the grocery run, and (1 + 4) % 5 = 0, the stand-up.
        for (int item = 0; item < sampleItemsPerDay[offset]; ++item)
            day.items.append(
                sampleTaskOf(sampleDayTemplates[(item + offset) % std::size(sampleDayTemplates)], calendar));
        sample.upcomingDays.append(day);
    }
    return sample;
}
