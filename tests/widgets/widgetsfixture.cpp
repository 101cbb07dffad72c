/*
 * Builds snapshots from fixed texts and numbers, so one result differs from the next only in the
 * random ids and the given time. busyDay puts the tasks and habits of the two small builders
 * together with counts, a week of days and focus figures.
 */
#include "widgetsfixture.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

WidgetSnapshot::Task WidgetsFixture::task(const QString &title, std::optional<QString> timeLabel, qint64 priority,
                                          bool isOverdue, std::optional<QString> listColorHex)
{
    // The list elements are evaluated from left to right, so listColorHex is tested for the list
    // name before it is moved from.
    return { QUuid::createUuid(),
             title,
             std::move(timeLabel),
             isOverdue,
             priority,
             listColorHex ? std::optional(u"List"_s) : std::nullopt,
             std::move(listColorHex) };
}

WidgetSnapshot::Habit WidgetsFixture::habit(const QString &name, qint64 done, qint64 target, qint64 streak,
                                            const QString &colorHex)
{
    return { QUuid::createUuid(), name, u"drop.fill"_s, colorHex, done, target, streak };
}

WidgetSnapshot WidgetsFixture::busyDay(const QDateTime &generatedAt)
{
    WidgetSnapshot snapshot;
    snapshot.generatedAt = generatedAt.toUTC();
    snapshot.accentHex = u"4772FA"_s;
    snapshot.todayTasks = { task(u"Send the invoice to the printer"_s, u"9:30 AM"_s, 3, true),
                            task(u"Book the dentist"_s, std::nullopt, 2),
                            task(u"Water the plants"_s, u"6:00 PM"_s, 0),
                            task(u"Draft the newsletter with the spring schedule"_s, u"2:00 PM"_s, 1),
                            task(u"Pick up the parcel"_s),
                            task(u"Renew the library card"_s) };
    snapshot.overdueCount = 2;
    snapshot.todayCount = 6;
    snapshot.completedTodayCount = 4;
    // labels and counts run in parallel, one entry for each day from 14 to 20 December. The loop
    // is bounded by labels, so counts must not be shorter.
    const QStringList labels { u"Today"_s,      u"Tomorrow"_s,   u"Wed 16 Dec"_s, u"Thu 17 Dec"_s,
                               u"Fri 18 Dec"_s, u"Sat 19 Dec"_s, u"Sun 20 Dec"_s };
    const int counts[] = { 4, 2, 0, 3, 1, 0, 1 };
    for (int day = 0; day < labels.size(); ++day) {
        WidgetSnapshot::Day entry { QDate(2026, 12, 14 + day).toString(Qt::ISODate), labels.at(day), {} };
        // With a count of 4, items 1 and 3 get a time, and item 2 gets neither a time nor a list.
        for (int item = 0; item < counts[day]; ++item) {
            entry.items.append(task(u"Planned task %1"_s.arg(item + 1),
                                    item % 2 ? std::optional(u"4:00 PM"_s) : std::nullopt, 1, false,
                                    item == 2 ? std::nullopt : std::optional(u"F26B3A"_s)));
        }
        snapshot.upcomingDays.append(entry);
    }
    // Covers a habit that is done, one done in part, two not begun and one past its target, with 2
    // of 1.
    snapshot.habits = { habit(u"Meditate"_s, 1, 1, 12), habit(u"Drink water"_s, 5, 8, 4, u"0E9BB5"_s),
                        habit(u"Exercise"_s, 0, 1, 0, u"F26B3A"_s), habit(u"Read"_s, 2, 1, 21, u"D99000"_s),
                        habit(u"Stretch"_s, 0, 1) };
    snapshot.focus = { 75, 3, 1240, 6, 120 };
    return snapshot;
}
