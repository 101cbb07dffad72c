#include "bench/support/residentsize.h"
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/serviceslot.h"

#include <QCoreApplication>
#include <cstdio>

using namespace Qt::StringLiterals;

// calendar_probe <folder>: reads the calendars of the folder over the sync window in a process of
// its own, as the first sync after a start does, and prints
// "ready <resident bytes before> <resident bytes after> <events> <unread files>".
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: calendar_probe <folder>\n");
        return 2;
    }
    const ScopedInstallation<Clock::Source> clock(&Clock::setSource, &Clock::system);
    const ScopedInstallation<Calendar::Source> calendar(&Calendar::setSource, &Calendar::system);
    const qint64 before = residentBytes();
    AppleCalendarProvider provider;
    provider.setSources({ QString::fromLocal8Bit(argv[1]) });
    const auto calendars = provider.fetchCalendars();
    QStringList ids;
    for (const CalendarDTO &dto : calendars.value())
        ids.append(dto.externalID);
    const auto events = provider.fetchEvents(ids, CalendarSyncService(provider).window());
    if (!events.isOk()) {
        std::fprintf(stderr, "read failed: %s\n", qUtf8Printable(events.error()));
        return 1;
    }
    std::printf("ready %lld %lld %lld %lld\n", before, residentBytes(), qlonglong(events.value().events.size()),
                qlonglong(events.value().unreadFiles.size()));
    std::fflush(stdout);
    return 0;
}
