/*
 * Fills a fixture's store with a fixed set of tasks, events and busy blocks in March 2026, and
 * turns a store's contents into the day maps that calendar views read. The two halves meet only in
 * the model context: seed writes to it, and dayMaps fetches from it anew at each call, so it also
 * reflects changes made after seeding.
 */
#include "tests/app/support/calendarscene.h"

#include "app/models/monthgridmodel.h"
#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/calendar/calendardaymaps.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/taskbuilder.h"

#include <QSet>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace CalendarScene {

// Tasks in two lists, events of two calendars and busy blocks around today.
void seed(WindowFixture &fixture)
{
    ModelContext &context = fixture.container->mainContext();
    auto at = [&fixture](int day, int hour = 0, int minute = 0) {
        return fixture.calendar.at(2026, 3, day, hour, minute);
    };
    auto *work = context.insert(new TaskList(u"Work"_s, u"FF9500"_s, u"briefcase"_s));
    auto *home = context.insert(new TaskList(u"Home"_s, u"34C759"_s, u"house"_s));
    home->setIsShared(true);
    struct Planned {
        QString title;
        int day;
        // -1 marks a task due on a day without a time. A null list leaves the task in no list.
        int hour;
        TaskList *list;
        bool done;
    };
    const Planned planned[] = {
        { u"Quarterly report"_s, 11, 14, work, false },
        { u"Dentist"_s, 11, 16, home, false },
        { u"Water the plants"_s, 12, -1, home, false },
        { u"Team lunch"_s, 13, 12, work, true },
        { u"Pay rent"_s, 16, -1, home, false },
        { u"Review budget"_s, 16, 10, work, false },
        { u"Call plumber"_s, 16, 11, home, false },
        { u"Book flights"_s, 16, 15, nullptr, false },
        { u"Gym"_s, 18, 7, nullptr, false },
        { u"Send invoices"_s, 20, 9, work, false },
        { u"Birthday gift for Ann"_s, 24, -1, home, false },
    };
    for (const Planned &p : planned) {
        TaskBuilder builder(context);
        // Day 12 with hour -1 becomes midnight on the 12th with the time flag false; day 11 with
        // hour 14 becomes 14:00 with the flag true.
        builder.titled(p.title).due(p.hour < 0 ? at(p.day) : at(p.day, p.hour), p.hour >= 0);
        if (p.list)
            builder.in(p.list);
        if (p.done)
            builder.completed();
        (void)builder.build();
    }
    auto *account = context.insert(new CalendarAccount(u"google"_s, u"Google"_s));
    auto *team = context.insert(new ExternalCalendar(u"team"_s, u"Team"_s, u"5856D6"_s));
    team->setAccount(account);
    struct Event {
        QString title;
        int day;
        int hour;
        // Counts days for an all-day event and hours for a timed one.
        int length;
        bool allDay;
    };
    const Event events[] = {
        { u"Stand-up"_s, 11, 9, 1, false },  { u"Design review"_s, 12, 13, 2, false },
        { u"Conference"_s, 19, 0, 2, true }, { u"Planning"_s, 16, 16, 1, false },
        { u"Retro"_s, 23, 15, 1, false },    { u"Ann's birthday"_s, 25, 0, 1, true },
    };
    for (const Event &e : events) {
        const QDateTime start = e.allDay ? at(e.day) : at(e.day, e.hour);
        // The conference on day 19 with length 2 ends at midnight on the 21st, and planning at
        // 16:00 with length 1 ends at 17:00. The all-day end is built from its date, so it stays
        // at midnight even where a day doesn't have 24 hours.
        const QDateTime end = e.allDay ? at(e.day + e.length) : start.addSecs(e.length * 3600);
        // The id is made from the title, so titles must differ for the ids to differ.
        auto *event = context.insert(new ExternalEvent(u"ev-"_s + e.title, e.title, start, end, e.allDay));
        event->setCalendar(team);
        event->setLocation(e.allDay ? QString() : u"Room 4"_s);
    }
    context.insert(new SharedBusyBlock(QUuid::createUuid(), at(12, 10), true, 90, Clock::now()));
    context.insert(new SharedBusyBlock(QUuid::createUuid(), at(17), false, std::nullopt, Clock::now()));
}

QVariantMap dayMaps(const ModelContext &context)
{
    // A failed fetch counts as no entries, here and for events and busy blocks. The external map
    // also depends on the clock at the time of the call. Both maps are kept in variables because
    // busyDays is computed from them, not from the shared busy blocks.
    const auto tasksByDay = CalendarDayMaps::tasksByDay(context.fetch<TaskItem>().valueOr({}), true, true);
    const auto externalByDay = CalendarDayMaps::externalByDay(context.fetch<ExternalEvent>().valueOr({}), true,
                                                              CalendarDayMaps::externalDaySet(Clock::now()));
    return { { u"tasksByDay"_s, QVariant::fromValue(tasksByDay) },
             { u"externalByDay"_s, QVariant::fromValue(externalByDay) },
             { u"busyByDay"_s,
               QVariant::fromValue(CalendarDayMaps::busyByDay(context.fetch<SharedBusyBlock>().valueOr({}))) },
             { u"busyDays"_s,
               QVariant::fromValue(MarkedDays { CalendarDayMaps::busyDays(tasksByDay, externalByDay) }) } };
}

} // namespace CalendarScene
