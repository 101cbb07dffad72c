/*
 * Checks that editing one meeting of a repeating series in a synced folder changes that meeting on
 * a CalDAV server and leaves the rest alone. Items seeded on a Radicale server pass through a
 * first sync into a local folder, are edited there through the provider, and return by a second
 * sync. The server's folder is read from disk before and after, as raw bytes and as occurrences,
 * and the readings are compared.
 */
#include "core/services/calendar/applecalendarprovider.h"
#include "platform/calendarstore/localcalendarstore.h"
#include "tests/servers/radicaleserver.h"
#include "tests/support/calendarfixtures.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// vdirsyncer (the Debian package) in a home of its own, pairing a vdir folder with one CalDAV
// calendar as a user sets it up.
class VdirSyncer {
public:
    // With collections = null the two storages are paired directly, one folder to one calendar
    // URL. The three-argument arg() fills its markers in a single pass, so a percent sign in a
    // path or in the URL is not taken for a marker.
    VdirSyncer(const QString &vdir, const QUrl &calendar)
    {
        QDir().mkpath(m_home.filePath(u".config/vdirsyncer"_s));
        QDir().mkpath(vdir);
        QFile config(m_home.filePath(u".config/vdirsyncer/config"_s));
        if (config.open(QIODevice::WriteOnly))
            config.write(u"[general]\nstatus_path = \"%1/status/\"\n\n"
                         "[pair calendar]\na = \"local\"\nb = \"server\"\ncollections = null\n\n"
                         "[storage local]\ntype = \"filesystem\"\npath = \"%2/\"\nfileext = \".ics\"\n\n"
                         "[storage server]\ntype = \"caldav\"\nurl = \"%3\"\nusername = \"ann\"\npassword = \"x\"\n"_s
                             .arg(m_home.path(), vdir, calendar.toString())
                             .toUtf8());
    }

    [[nodiscard]] static bool isInstalled() { return !QStandardPaths::findExecutable(u"vdirsyncer"_s).isEmpty(); }

    // Runs one command to its end while the event loop turns (the server's log is read meanwhile);
    // false, with its output in error(), when it failed.
    [[nodiscard]] bool run(const QString &command)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both variables point into the temporary home, so that the constructor's configuration is
        // found and not that of whoever runs the tests.
        environment.insert(u"HOME"_s, m_home.path());
        environment.insert(u"XDG_CONFIG_HOME"_s, m_home.filePath(u".config"_s));
        environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        // A program that can't be started emits errorOccurred but no finished; without this the
        // loop would turn until the guard fires.
        QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        // A guard against a hung program, not a wait: the loop ends when it exits.
        QTimer::singleShot(120'000, &loop, &QEventLoop::quit);
        process.start(u"vdirsyncer"_s, { command });
        loop.exec();
        m_output = QString::fromUtf8(process.readAll());
        // A process still running here means the guard ended the loop. A crash or a non-zero exit
        // code fails the command too.
        return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }
    [[nodiscard]] const QString &output() const { return m_output; }

private:
    // Also holds the status folder, which must last from the first sync to the second: vdirsyncer
    // compares against it to tell a changed item from a new one.
    QTemporaryDir m_home;
    QString m_output;
};

// The items of a folder by file name, hidden files left out.
QMap<QString, QByteArray> itemsIn(const QString &folder)
{
    // QMap sorts by key, so the keys() of two readings can be compared directly.
    QMap<QString, QByteArray> items;
    for (const QFileInfo &file : QDir(folder).entryInfoList({ u"*.ics"_s }, QDir::Files))
        items.insert(file.fileName(), CalendarFixtures::contentsOf(file.absoluteFilePath()));
    return items;
}

// Now is Wednesday, 11 March 2026, 10:00 in Berlin.
class CalDavRoundTripTest : public ServicesFixture {
protected:
    // Both readings span 1 March to 30 April 2026, so that they can be matched one to one.
    [[nodiscard]] QList<LocalOccurrence> occurrencesIn(const QString &folder)
    {
        LocalCalendarStore store;
        const LocalCalendarRead read = store.occurrences({ folder }, day(-10), day(50), m_calendar.calendar());
        EXPECT_TRUE(read.unreadFiles.isEmpty());
        return read.occurrences;
    }
};
} // namespace

TEST_F(CalDavRoundTripTest, AnEditOfOneOccurrenceReachesTheServerAndNothingElseChanges)
{
    if (!RadicaleServer::isInstalled() || !VdirSyncer::isInstalled())
        GTEST_SKIP() << "radicale and vdirsyncer (Debian packages of those names) are not installed";

    const CalendarFixtures fixtures;
    QList<std::pair<QString, QByteArray>> items;
    for (const QString &name : { u"weekly-series.ics"_s, u"floating.ics"_s, u"all-day.ics"_s, u"new-york.ics"_s })
        items.append({ name, CalendarFixtures::contentsOf(fixtures.copy(name)) });
    RadicaleServer server;
    server.seedCalendar(u"ann"_s, u"work"_s, items);
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    const QString onServer = server.calendarFolder(u"ann"_s, u"work"_s);
    // Taken before the first sync, so a change made by that sync would show in the comparison too.
    const QMap<QString, QByteArray> served = itemsIn(onServer);
    const QList<LocalOccurrence> before = occurrencesIn(onServer);

    const QTemporaryDir home;
    const QString vdir = home.filePath(u"calendars/work"_s);
    VdirSyncer syncer(vdir, server.calendarUrl(u"ann"_s, u"work"_s));
    // vdirsyncer refuses to sync a pair that hasn't been discovered, so this comes first.
    ASSERT_TRUE(syncer.run(u"discover"_s)) << syncer.output().toStdString();
    ASSERT_TRUE(syncer.run(u"sync"_s)) << syncer.output().toStdString();
    ASSERT_EQ(itemsIn(vdir).size(), items.size());

    // The third weekly meeting, edited through the provider as the event popover does.
    AppleCalendarProvider provider;
    // The provider is given the local folder alone; its edit can reach the server only through the
    // second sync.
    provider.setSources({ vdir });
    const QList<CalendarDTO> calendars = provider.fetchCalendars().value();
    ASSERT_EQ(calendars.size(), 1);
    const FetchedEvents fetched = provider.fetchEvents({ calendars[0].externalID }, { day(-10), day(50) }).value();
    EXPECT_TRUE(fetched.unreadFiles.isEmpty());
    // The title alone would match other meetings of the series, so the start on Monday 23 March
    // picks the one.
    const auto third = std::find_if(fetched.events.cbegin(), fetched.events.cend(), [this](const EventDTO &event) {
        return event.title == u"Team sync"_s && event.startDate == m_calendar.at(2026, 3, 23, 9);
    });
    ASSERT_NE(third, fetched.events.cend());
    EventDTO edit = *third;
    edit.title = u"Team sync, longer"_s;
    edit.startDate = m_calendar.at(2026, 3, 23, 9, 30);
    edit.endDate = m_calendar.at(2026, 3, 23, 11);
    const CalendarStatus pushed = provider.push(edit);
    ASSERT_TRUE(pushed.isOk()) << pushed.error().toStdString();

    ASSERT_TRUE(syncer.run(u"sync"_s)) << syncer.output().toStdString();
    // vdirsyncer logs this for an existing item it overwrites; a new item would be logged as an
    // upload.
    EXPECT_TRUE(syncer.output().contains(u"Copying (updating)"_s)) << syncer.output().toStdString();

    // On the server: the other items byte for byte as they were, the series' item changed...
    const QMap<QString, QByteArray> after = itemsIn(onServer);
    // Equal names rule out an edit stored as a separate item, and mean that the lookups below find
    // an entry.
    ASSERT_EQ(after.keys(), served.keys());
    for (auto it = served.cbegin(); it != served.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        if (it.key() == u"weekly-series.ics"_s)
            EXPECT_NE(after[it.key()], it.value());
        else
            EXPECT_EQ(after[it.key()], it.value());
    }
    // ... in that one occurrence only.
    const QList<LocalOccurrence> now = occurrencesIn(onServer);
    // Needed before both lists are indexed by the same i; an extra or lost occurrence fails here.
    ASSERT_EQ(now.size(), before.size());
    for (qsizetype i = 0; i < now.size(); ++i) {
        SCOPED_TRACE(i);
        if (before[i].title != u"Team sync"_s || before[i].start != m_calendar.at(2026, 3, 23, 9)) {
            EXPECT_EQ(now[i], before[i]);
            continue;
        }
        EXPECT_EQ(now[i].title, edit.title);
        EXPECT_EQ(now[i].start, edit.startDate);
        EXPECT_EQ(now[i].end, edit.endDate);
        // The start moves from 9:00 to 9:30, but occurrenceStart must not follow it.
        EXPECT_EQ(now[i].occurrenceStart, before[i].occurrenceStart);
        EXPECT_EQ(now[i].location, before[i].location);
    }
}
