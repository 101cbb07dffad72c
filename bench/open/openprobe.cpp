#include "bench/support/residentsize.h"
#include "core/models/quorvaleschema.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/serviceslot.h"
#include "platform/store/modelcontainer.h"

#include <QCoreApplication>
#include <cstdio>

using namespace Qt::StringLiterals;

// open_probe <store>: opens the store in a process of its own, the way the application starts,
// and prints "ready <resident bytes before> <resident bytes after>" once the store is open.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: open_probe <store>\n");
        return 2;
    }
    const ScopedInstallation<Clock::Source> clock(&Clock::setSource, &Clock::system);
    const ScopedInstallation<Calendar::Source> calendar(&Calendar::setSource, &Calendar::system);
    const qint64 before = residentBytes();
    auto opened = ModelContainer::open(QuorvaleSchema::current(), QString::fromLocal8Bit(argv[1]));
    if (!opened.isOk()) {
        std::fprintf(stderr, "open failed: %s\n", qUtf8Printable(opened.error()));
        return 1;
    }
    std::printf("ready %lld %lld\n", before, residentBytes());
    std::fflush(stdout);
    return 0;
}
