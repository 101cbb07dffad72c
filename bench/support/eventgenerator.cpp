/*
 * Makes one account with one calendar and hangs each event on it, today's first, then those of the
 * days around it, working outwards. It only inserts; saving is left to the caller.
 */
#include "bench/support/eventgenerator.h"

#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"

#include <QUuid>

using namespace Qt::StringLiterals;

void EventGenerator::populate(ModelContext &context)
{
    auto *account = context.insert(new CalendarAccount(u"apple"_s, u"System Calendar"_s, u"live"_s));
    auto *calendar = context.insert(new ExternalCalendar(u"work"_s, u"Work"_s, u"2F9E63"_s));
    calendar->setAccount(account);
    const Calendar local = Calendar::current();
    const QDateTime today = local.startOfDay(Clock::now());
    int added = 0;
    const auto add = [&](const QDateTime &start, int minutes) {
        auto *event = context.insert(new ExternalEvent(QUuid::createUuid().toString(QUuid::WithoutBraces),
                                                       u"Meeting %1"_s.arg(added), start,
                                                       start.addSecs(qint64(minutes) * 60), false));
        event->setCalendar(calendar);
        ++added;
    };
    // One every 3 minutes from 8:00: the last, i = 199, starts at 17:57.
    for (int i = 0; i < eventsToday; ++i)
        add(today.addSecs(qint64(8 * 60 + i * 3) * 60), 45);
    // Days before and after today in turn, until the store holds them all.
    for (int distance = 1; added < totalEvents; ++distance) {
        // Yesterday, tomorrow, then two days off and so on: the 4,800 events left fill 100 days of
        // 48, 50 on either side.
        for (const int sign : { -1, 1 }) {
            const QDateTime day = local.startOfDay(local.addDays(today, sign * distance));
            for (int i = 0; i < eventsPerDay && added < totalEvents; ++i) {
                // Each starts a minute before the previous one and runs a minute longer, so these
                // all end at 18:00: i = 34 runs 94 minutes from 16:26.
                if (i < overlappingAtFive)
                    add(day.addSecs(qint64(17 * 60 - i) * 60), 60 + i);
                else
                    add(day.addSecs(qint64(8 * 60 + (i - overlappingAtFive) * 40) * 60), 30);
            }
        }
    }
}
